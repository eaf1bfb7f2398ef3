#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include "app/motion/motion_context.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::motion {

// The current value of the animation kept under `id`, easing towards
// `target` over the motion level's time (a spring only when Lively). A new
// animation starts at rest on its target; a new target continues from where
// the value stands. Asks for the next frame at once while it moves.
float animate_value(MotionContext& context, ui_memory::Key id, float target, bool spring);

// A rectangle that slides and resizes towards `rect`: four animated values,
// the children "x", "y", "width" and "height" of `id`.
[[nodiscard]] ImRect animate_rect(MotionContext& context, ui_memory::Key id, const ImRect& rect);

}  // namespace app::motion
