#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::location_workspace {

// The "Move to" menu button of a background: "Unsorted" and every location,
// its current one marked. A choice moves the background there with one undo
// step and closes the menus.
void move_to_location_menu(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t background_id);

}  // namespace app::location_workspace
