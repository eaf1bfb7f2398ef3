#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The floating area "canvas_tool_shelf" at `tool_options_rect`, holding the
// tool options bar on a glass or solid background.
void tool_shelf_window(AppState& state, platform::GuiContext& gui, float available_width);

}  // namespace app::canvas
