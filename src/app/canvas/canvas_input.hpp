#pragma once

#include "app/canvas/canvas_layout.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// One frame of the chapter canvas inside its scroll area: lays out and
// paints the page and its layers, reads the pointer for the active tool,
// paints the overlays and takes the secondary click for the canvas menu.
void handle_canvas_input(AppState& state, platform::GuiContext& gui, const CanvasFrame& frame);

}  // namespace app::canvas
