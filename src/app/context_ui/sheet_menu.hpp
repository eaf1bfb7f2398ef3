#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// Shows the character's sheet on the Characters tab: the character becomes
// the selected asset (its scene text starts empty unless it already was) and
// no layer stays selected.
void open_character_sheet(AppState& state, std::uint64_t character_id);

// The menu of a character: "Open sheet", "Copy prompt", "Pin reference",
// "Copy sheet", "Save sheet…" and "Add references…". Draws nothing when the
// story holds no Character asset with the id.
void sheet_menu(AppState& state, const MenuPaint& paint, std::uint64_t character_id);

}  // namespace app::context_ui
