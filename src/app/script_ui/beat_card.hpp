#pragma once

#include <cstddef>
#include <optional>

#include "app/context_ui/glass_menu.hpp"
#include "app/script_ui/visible_script_rows.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::script_ui {

// One card of the script column for one frame: the widgets edit the working
// copy and the flags; the column stores the result after the card.
struct BeatCard {
    ScriptCard card;
    bool current = false;  // the reading line lies in the card's row
    model::Panel beat;     // the working copy of the shown beat
    bool remove = false;
    std::optional<std::size_t> pick;  // a beat of the row to show instead, into the sorted entries
};

// The card inside its child area: its frame, the click area with the beat's
// context menu, the header (number, stepping through a shared row, the
// "···" menu) and the fields of the beat.
void beat_context_area(AppState& state, const context_ui::MenuPaint& paint, BeatCard& card);

}  // namespace app::script_ui
