#pragma once

#include <cstddef>
#include <optional>

#include "app/script_ui/visible_script_rows.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::script_ui {

// What one card's widgets share with the column for one frame: they edit the
// working copy and the flags; the column stores the result after the card.
struct BeatCardContext {
    AppState& state;
    ScriptCard card;
    bool current = false;  // the reading line lies in the card's row
    model::Panel beat;     // the working copy of the shown beat
    bool remove = false;
    std::optional<std::size_t> pin_request;  // a beat of the row to show instead, into the sorted entries
};

}  // namespace app::script_ui
