#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::location_workspace {

// The Locations tab's workspace: the central panel with the gallery or the
// open location.
void locations_workspace(AppState& state, platform::GuiContext& gui);

// The gallery without an open location, else the location's view.
void locations_body(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::location_workspace
