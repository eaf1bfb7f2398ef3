#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

inline constexpr float min_zoom = 0.02f;
inline constexpr float max_zoom = 1.5f;
inline constexpr float zoom_step = 0.05f;

// The zoom that fits the chapter's width into the view beside the script
// column and the margins, within the zoom range.
[[nodiscard]] float fit_zoom(float available_width, bool script_shown, std::uint32_t chapter_width);

// Stores a new zoom so that the same chapter row stays at the top of the view.
void change_zoom(AppState& state, float zoom);

// "−", the zoom in percent, "+" and "Fit", left to right.
void zoom_bar(AppState& state, motion::MotionContext& motion, float available_width);

}  // namespace app::canvas
