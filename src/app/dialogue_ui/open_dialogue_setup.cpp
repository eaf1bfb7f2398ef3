/*
 * Builds a fresh DialogueSetup for one beat of the active chapter and stores it in the app state.
 * The preset falls back from the selected one to the story's first, the passages come from
 * splitting the beat's script, and the story generation, chapter and beat go in with it. Only when
 * every step succeeds is the stored setup replaced.
 */
#include "app/dialogue_ui/open_dialogue_setup.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "dialogue/review_passages.hpp"

namespace app::dialogue_ui {

void open_dialogue_setup(AppState& state, std::uint64_t beat_id) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return;
    const auto beat = std::ranges::find(chapter->panels, beat_id, &model::Panel::id);
    if (beat == chapter->panels.end()) return;
    const auto& presets = state.story.bubble_presets;
    if (presets.empty()) {
        state.error_message = "Create a preset in Bubbles before adding dialogue.";
        return;
    }
    // A selected preset that no longer exists is passed over without a message in favour of the
    // first.
    auto preset = presets.begin();
    if (state.selected_preset) {
        const auto chosen = std::ranges::find(presets, *state.selected_preset, &model::BubblePreset::id);
        if (chosen != presets.end()) preset = chosen;
    }
    auto passages = dialogue::review_passages(beat->script);
    if (!passages) {
        // On this error, as with a missing preset, any setup already open stays as it was.
        state.error_message = passages.error().message();
        return;
    }
    state.dialogue_setup = DialogueSetup{.passages = std::move(*passages),
                                         .error = std::nullopt,
                                         .focus = std::nullopt,
                                         .story_generation = state.story_generation,
                                         .chapter_id = chapter->id,
                                         .beat_id = beat_id,
                                         .preset_id = preset->id};
}

}  // namespace app::dialogue_ui
