#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::context_ui {

// The actions of one layer of the active chapter: its kind's own items, then
// "Duplicate", "Raise", "Lower", "Hide"/"Show", "Lock"/"Unlock" and "Delete".
// Items that would change a locked layer are disabled. Draws nothing when the
// chapter does not hold the layer. The body of the canvas menu over an
// object, of a layer row's context menu and of the "Layer actions" menu.
void object_menu(AppState& state, platform::GuiContext& gui, const MenuPaint& paint, std::uint64_t layer_id);

}  // namespace app::context_ui
