#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The Characters tab's workspace.
void characters_workspace(AppState& state, platform::GuiContext& gui);

}  // namespace app::characters_ui
