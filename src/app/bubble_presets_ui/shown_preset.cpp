/*
 * Resolves which bubble preset the Bubbles tab shows, and deletes presets as undoable story edits.
 */
#include "app/bubble_presets_ui/shown_preset.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/history/history.hpp"

namespace app::bubble_presets_ui {

const model::BubblePreset* shown_preset(const AppState& state) {
    const auto& presets = state.story.bubble_presets;
    if (state.selected_preset) {
        // A selected id that the story no longer holds falls through to the first preset.
        const auto chosen = std::ranges::find(presets, *state.selected_preset, &model::BubblePreset::id);
        if (chosen != presets.end()) return &*chosen;
    }
    return presets.empty() ? nullptr : &presets.front();
}

void delete_preset(AppState& state, std::uint64_t id) {
    // The undo step is recorded before the erase, so undo can restore the preset. An id that
    // matches no preset still records a step and marks the story edited.
    history::record_undo_step(state);
    std::erase_if(state.story.bubble_presets, [&](const model::BubblePreset& preset) { return preset.id == id; });
    if (state.selected_preset == id) state.selected_preset.reset();
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::bubble_presets_ui
