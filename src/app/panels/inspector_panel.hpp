#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The inspector side panel of the Chapters and Images tabs.
void show_inspector_panel(AppState& state, platform::GuiContext& gui);

}  // namespace app::panels
