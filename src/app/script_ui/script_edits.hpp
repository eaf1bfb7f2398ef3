#pragma once

#include "app/script_ui/beat_slot.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::script_ui {

// Writes a card's working copy of a beat back: when it differs from the beat
// as it was, or removal was asked, one undo step, then the stored beat (found
// by id) replaced in place or every beat with the id removed. True when the
// story changed.
bool store_beat_edit(AppState& state, const model::Panel& before, const model::Panel& edited, bool remove);

// "+ Beat": adds an empty beat at the slot, growing the chapter to the slot's
// height, selects and focuses it, brings it to the top of the view and
// switches to the Move tool. Only when the chapter's slot is still `shown`
// (nothing changed since the button was drawn); true when a beat was added.
bool add_next_beat(AppState& state, const BeatSlot& shown);

}  // namespace app::script_ui
