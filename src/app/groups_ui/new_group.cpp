/*
 * Adds a group to a clone of the story and swaps the clone in only when add_group succeeds, so a
 * refusal leaves the story and the undo history as they were.
 */
#include "app/groups_ui/new_group.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "groups/add_group.hpp"
#include "model/copies.hpp"

namespace app::groups_ui {

void new_group(AppState& state) {
    model::Story copy = model::clone_story(state.story);
    const base::Result<std::uint64_t> id = groups::add_group(copy);
    if (!id) {
        state.error_message = id.error().message();
        return;
    }
    // The undo step is taken before the swap, so it holds the story without the new group.
    history::record_undo_step(state);
    state.story = std::move(copy);
    state.open_group = *id;
    state.library_tab = LibraryTab::Groups;
    state.search_text.clear();
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::groups_ui
