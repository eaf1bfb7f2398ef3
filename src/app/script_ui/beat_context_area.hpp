#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "app/script_ui/beat_card_context.hpp"

namespace app::script_ui {

// The card inside its child area: its frame, the click area that carries the
// beat's context menu, and beat_row inside.
void beat_context_area(const context_ui::MenuPaint& paint, BeatCardContext& card);

// The card's layout: the header row, then the beat's fields in a scroll area.
void beat_row(const context_ui::MenuPaint& paint, BeatCardContext& card);

}  // namespace app::script_ui
