#pragma once

#include "app/characters_ui/reference_board.hpp"

namespace app::characters_ui {

// The board of all the character's images in a scroll area, laid out by the
// card grid; a click shows that image large.
void reference_card_grid(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         const ReferenceBoardView& view, CharacterSheetState& sheet);

}  // namespace app::characters_ui
