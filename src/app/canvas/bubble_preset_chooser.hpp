#pragma once

#include <cstdint>
#include <optional>

#include "app/motion/motion_context.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The Bubble tool's options row: the combo "new_bubble_preset" over the
// story's presets, then "Bubbles", which opens the Bubbles tab. Afterwards
// `selected_preset` names the shown preset (the first one when none or a
// vanished one was chosen; none without presets).
void bubble_preset_chooser(AppState& state, motion::MotionContext& motion);

// The combo's list: one selectable entry per preset in story order, the
// shown one selected; choosing an entry makes it the shown one.
void preset_chooser_items(const model::Story& story, std::optional<std::uint64_t>& shown);

}  // namespace app::canvas
