#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::timeline_ui {

// "Timeline", "Chronology" with its hover text, and at the right the
// "•••" menu and "+ Chapter".
void timeline_header(AppState& state, const context_ui::MenuPaint& paint);

// The right-hand buttons of the header.
void chronology_header(AppState& state, const context_ui::MenuPaint& paint);

// The "•••" menu's one item, "Use reading order".
void use_reading_order(AppState& state, const context_ui::MenuPaint& paint);

}  // namespace app::timeline_ui
