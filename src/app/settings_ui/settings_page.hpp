#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::settings_ui {

// The settings page in the central panel.
void settings_page(AppState& state, platform::GuiContext& gui);

}  // namespace app::settings_ui
