#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::location_workspace {

// The Locations tab's workspace.
void locations_workspace(AppState& state, platform::GuiContext& gui);

}  // namespace app::location_workspace
