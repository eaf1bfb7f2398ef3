#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::timeline_ui {

// The Timeline tab's workspace.
void timeline_workspace(AppState& state, platform::GuiContext& gui);

}  // namespace app::timeline_ui
