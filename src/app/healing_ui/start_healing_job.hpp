#pragma once

#include <span>

#include "app/healing_ui/healing_mode.hpp"
#include "model/values.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::healing_ui {

// Starts a healing job on a copy of the active chapter in the background
// slot ("Blending surroundings…"); while the slot is taken only the status
// reads "Wait for the current operation to finish".
void start_healing_job(AppState& state, platform::GuiContext& gui, HealingMode mode);

// The angle of a Motion Blur stroke (chapter points), in degrees: from the
// first point to the last when the blur follows the stroke and there are two
// points at least, else the set angle.
[[nodiscard]] float motion_blur_angle(std::span<const model::Point> points, bool follow_stroke, float set_angle);

// A Motion Blur stroke: blurs along the stroke, or at the set angle when the
// blur does not follow the stroke.
void motion_blur_from_stroke(AppState& state, platform::GuiContext& gui, std::span<const model::Point> points);

}  // namespace app::healing_ui
