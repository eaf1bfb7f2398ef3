#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "app/script_ui/beat_card_context.hpp"

namespace app::script_ui {

// The "···" menu of a card: "Make bubbles…" for a beat with a script, the
// beat's position and height on the canvas, and "Remove beat".
void beat_menu(const context_ui::MenuPaint& paint, BeatCardContext& card);

}  // namespace app::script_ui
