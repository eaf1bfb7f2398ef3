#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::startup_ui {

// The start screen in the central panel.
void start_screen(AppState& state, platform::GuiContext& gui);

}  // namespace app::startup_ui
