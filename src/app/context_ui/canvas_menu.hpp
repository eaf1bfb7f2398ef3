#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::context_ui {

// The chapter canvas's menu, about what the right click hit
// (`object_menu_target`): over an object its object menu and "Spacing here…";
// over empty canvas paste, import, a new beat at the point, spacing, fit,
// reading and the script column. Empty without a target of the active chapter.
void canvas_menu(AppState& state, platform::GuiContext& gui, const MenuPaint& paint);

}  // namespace app::context_ui
