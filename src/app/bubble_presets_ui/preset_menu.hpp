#pragma once

#include <span>

#include "app/motion/motion_context.hpp"
#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// The hover text of a disabled "Delete": why the preset has to stay.
[[nodiscard]] const char* delete_blocked_reason(bool in_use);

// The body of a preset's "…" menu: "Duplicate" and "Delete" (only for a
// preset no text layer uses while the story has another). Each sets its flag
// and closes the menu; the caller carries the request out afterwards.
void preset_menu(motion::MotionContext& motion, bool& duplicate, bool in_use,
                 std::span<const model::BubblePreset> presets, bool& remove);

}  // namespace app::bubble_presets_ui
