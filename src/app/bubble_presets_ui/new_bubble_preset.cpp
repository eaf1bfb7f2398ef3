/*
 * Adds a bubble preset to the story, either a fresh built-in look or a copy of the shown one,
 * under a newly allocated id. It then selects it on the Bubbles tab and marks the story changed.
 * At the preset limit, or when no id can be allocated, the story is left unchanged.
 */
#include "app/bubble_presets_ui/new_bubble_preset.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/history/history.hpp"
#include "bubbles/builtin_presets.hpp"
#include "bubbles/import_legacy_styles.hpp"
#include "model/ids.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr std::size_t webtoon_classic_style = 2;
constexpr std::uint32_t width_without_chapter = 1600;

model::BubblePreset fresh_preset(const AppState& state) {
    // An active chapter index out of range, including a story without chapters, falls back to a
    // width of 1600.
    const std::uint32_t width = state.active_chapter < state.story.chapters.size()
                                    ? state.story.chapters[state.active_chapter].width
                                    : width_without_chapter;
    model::BubblePreset preset = bubbles::builtin_preset(0, webtoon_classic_style, width);
    preset.name = "New bubble";
    return preset;
}

}  // namespace

void new_bubble_preset(AppState& state, bool duplicate) {
    if (state.story.bubble_presets.size() >= bubbles::max_bubble_presets) {
        state.status = "This story has reached its preset limit.";
        return;
    }
    model::BubblePreset preset = fresh_preset(state);
    if (duplicate) {
        // With no shown preset a duplicate keeps the fresh preset, named "New bubble copy".
        if (const model::BubblePreset* shown = shown_preset(state)) preset = *shown;
        preset.name += " copy";
    }
    // The id is allocated on a scratch story that holds only `next_id`, so the real story changes
    // only once allocation has succeeded.
    model::Story ids;
    ids.next_id = state.story.next_id;
    const base::Result<std::uint64_t> id = model::allocate_id(ids);
    if (!id) {
        state.error_message = id.error().message();
        return;
    }
    // The undo step is recorded before any change, so undo restores the story as it was before the
    // preset.
    history::record_undo_step(state);
    state.story.next_id = ids.next_id;
    preset.id = *id;
    state.story.bubble_presets.push_back(std::move(preset));
    state.selected_preset = *id;
    // Any selected asset is cleared, so the new preset is what the tab shows.
    state.selected_asset.reset();
    state.library_tab = LibraryTab::Bubbles;
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::bubble_presets_ui
