#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app {

// The top bar's body: title, File and + New menus, actions.
void top_bar(AppState& state, platform::GuiContext& gui);

}  // namespace app
