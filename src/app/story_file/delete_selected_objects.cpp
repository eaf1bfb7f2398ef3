/*
 * Deletes the selected layer of the active chapter. It checks the selection and the chapter index,
 * and refuses a missing or locked layer. It records an undo step before erasing, then clears the
 * selection and marks the story as changed.
 */
#include "app/story_file/delete_selected_objects.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/history/history.hpp"

namespace app {

void delete_selected_objects(AppState& state) {
    if (!state.selected_layer || state.active_chapter >= state.story.chapters.size()) return;
    const std::uint64_t id = *state.selected_layer;
    const auto& layers = state.story.chapters[state.active_chapter].layers;
    const auto found = std::ranges::find(layers, id, &model::Layer::id);
    if (found == layers.end() || found->locked) return;

    // The undo step is recorded before the erase, so it holds the chapter with the layer still in
    // it. erase_if removes every layer with that id.
    history::record_undo_step(state);
    std::erase_if(state.story.chapters[state.active_chapter].layers,
                  [id](const model::Layer& layer) { return layer.id == id; });
    state.selected_layer.reset();
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app
