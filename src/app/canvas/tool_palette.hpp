#pragma once

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The first row of the tool shelf: the palette laid out in one row.
void palette_row(AppState& state, motion::MotionContext& motion, float available_width);

// The tool buttons, then Undo and Redo (run when clicked) and the zoom bar.
void tool_palette(AppState& state, motion::MotionContext& motion, float available_width);

// The square Undo and Redo buttons, drawn disabled while there is nothing to
// undo (redo); the palette acts on their clicks.
motion::Response undo_button(const AppState& state, motion::MotionContext& motion);
motion::Response redo_button(const AppState& state, motion::MotionContext& motion);

}  // namespace app::canvas
