#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The floating tool shelf at `tool_options_rect`: the palette row, the shelf
// row with the chapter's name and, for the brush tools, their options.
void tool_shelf_window(AppState& state, platform::GuiContext& gui, float available_width);

}  // namespace app::canvas
