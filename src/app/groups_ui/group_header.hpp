#pragma once

#include <cstddef>
#include "app/context_ui/glass_menu.hpp"
#include "app/groups_ui/group_edit.hpp"

namespace app {
struct AppState;
}

namespace app::groups_ui {

inline constexpr std::size_t max_group_name_chars = 4096;

// "‹ Groups", the colour button, the name field and the "•••" menu, acting
// on the working copy.
void group_header(AppState& state, const context_ui::MenuPaint& paint, GroupEdit& edit);

// "Copy prompt" and "Delete group".
void group_menu(const AppState& state, const context_ui::MenuPaint& paint, GroupEdit& edit);

}  // namespace app::groups_ui
