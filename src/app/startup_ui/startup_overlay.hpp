#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::startup_ui {

// The splash with the author mark, painted over everything at `opacity` (0..1).
void paint_startup_overlay(AppState& state, platform::GuiContext& gui, float opacity);

}  // namespace app::startup_ui
