#pragma once

#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::timeline_ui {

// The Timeline tab's workspace: no canvas area, the board in the central panel.
void timeline_workspace(AppState& state, platform::GuiContext& gui);

// The header, the strip of cards in story order, the move a card asked for,
// then the selected card's editor.
void timeline_board(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

}  // namespace app::timeline_ui
