#pragma once

#include <cstddef>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"
#include "app/script_ui/beat_card_context.hpp"

namespace app::script_ui {

// "BEAT 05" by the beat's place among all beats of the chapter, "IN VIEW"
// while a one-beat row holds the reading line, and beat_chooser against
// `right`, the right edge of the card's content.
void beat_card(const context_ui::MenuPaint& paint, BeatCardContext& card, float right);

// Laid out from `right` leftwards, so that they read: "Previous beat", the
// chooser "2/3", "Next beat" (these three only for a row of several beats),
// "···" with beat_menu.
void beat_chooser(const context_ui::MenuPaint& paint, BeatCardContext& card, float right);

// The step buttons, 24 points square, drawn disabled when `enabled` is false.
motion::Response previous_beat_tip(motion::MotionContext& motion, bool enabled);
motion::Response next_beat_tip(motion::MotionContext& motion, bool enabled);

// "2/3": the shown beat's place in its row and the row's beat count.
[[nodiscard]] std::string row_place_label(const ScriptCard& card);

}  // namespace app::script_ui
