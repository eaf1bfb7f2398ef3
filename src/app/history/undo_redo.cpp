#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/lasso_ui/revalidate_selection.hpp"
#include "app/previews/invalidate_previews.hpp"

namespace app::history {

void break_preset_edit_group(AppState& state) {
    if (state.preset_edit_group) state.preset_edit_break = true;
    state.preset_edit_group.reset();
}

namespace {

// Everything that pointed into the story it replaced is brought in line with
// the installed snapshot. Image bytes stay until a later recorded step.
void install_snapshot(AppState& state, model::Story snapshot) {
    state.story = std::move(snapshot);
    const std::size_t chapter_count = state.story.chapters.size();
    if (chapter_count > 0) state.active_chapter = std::min(state.active_chapter, chapter_count - 1);

    state.pressed_layer.reset();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
    previews::invalidate_previews(state.previews);
    state.preset_name_edit.reset();
    if (state.open_location && std::ranges::find(state.story.locations, *state.open_location,
                                                 &model::BackgroundLocation::id) == state.story.locations.end()) {
        state.open_location.reset();
    }
    state.dirty = true;
    ++state.edit_generation;
    lasso_ui::revalidate_selection(state);
}

}  // namespace

void undo(AppState& state) {
    break_preset_edit_group(state);
    if (state.undo.empty()) return;
    model::Story snapshot = std::move(state.undo.back());
    state.undo.pop_back();
    state.redo.push_back(std::move(state.story));
    install_snapshot(state, std::move(snapshot));
}

void redo(AppState& state) {
    break_preset_edit_group(state);
    if (state.redo.empty()) return;
    model::Story snapshot = std::move(state.redo.back());
    state.redo.pop_back();
    // No trimming: undo and redo together never exceed the limit.
    state.undo.push_back(std::move(state.story));
    install_snapshot(state, std::move(snapshot));
}

}  // namespace app::history
