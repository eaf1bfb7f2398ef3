/*
 * Applies the frame's GroupEdit to the stored group with the same id. A delete request removes the
 * group and closes its view. Otherwise a working copy that differs replaces the stored one after
 * one undo step. An edit whose id is no longer in the story is dropped.
 */
#include "app/groups_ui/group_edit.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "base/trim.hpp"
#include "model/copies.hpp"

namespace app::groups_ui {

void commit_group_edit(AppState& state, GroupEdit edit) {
    const auto stored = std::ranges::find(state.story.groups, edit.working.id, &model::WorldGroup::id);
    if (stored == state.story.groups.end()) return;
    if (edit.delete_requested) {
        history::record_undo_step(state);
        // The erase invalidates `stored`, so the branch returns right after it.
        state.story.groups.erase(stored);
        state.open_group.reset();
        state.dirty = true;
        ++state.edit_generation;
        return;
    }
    // This first comparison skips the blank-name handling when the frame changed nothing.
    if (!model::groups_differ(edit.working, *stored)) return;
    if (base::is_blank(edit.working.name)) edit.working.name = stored->name;
    // A name blanked and given back is no edit: no step, the story stays clean.
    if (!model::groups_differ(edit.working, *stored)) return;
    history::record_undo_step(state);
    *stored = std::move(edit.working);
    ++state.edit_generation;
    state.dirty = true;
}

}  // namespace app::groups_ui
