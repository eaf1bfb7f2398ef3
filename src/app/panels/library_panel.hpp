#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The library side panel: tabs, search and the tab's list.
void show_library_panel(AppState& state, platform::GuiContext& gui);

}  // namespace app::panels
