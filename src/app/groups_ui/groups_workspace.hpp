#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::groups_ui {

// The Groups tab's workspace.
void groups_workspace(AppState& state, platform::GuiContext& gui);

}  // namespace app::groups_ui
