#pragma once

#include "app/canvas/canvas_tool.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The chapter canvas in the current region: fits or zooms the page, scrolls
// it in both directions and floats the tool shelf over its top edge.
void canvas_view(AppState& state, platform::GuiContext& gui);

// The height of the tool shelf: one row more for the tools with options.
[[nodiscard]] float shelf_height(CanvasTool tool);

}  // namespace app::canvas
