#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The canvas workspace of the Chapters and Images tabs.
void show_canvas_workspace(AppState& state, platform::GuiContext& gui);

}  // namespace app::canvas
