#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::groups_ui {

// The Groups tab's workspace: no canvas area, a group that is gone is closed,
// then the body in the central panel.
void groups_workspace(AppState& state, platform::GuiContext& gui);

// The opened group, or the cards of all groups when none is open.
void groups_body(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::groups_ui
