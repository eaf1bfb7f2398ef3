/*
 * Writes the inspector's working copy back to the story and restyles the layers linked to it,
 * deciding how the change joins undo history. A change made only by the reporting slider is a run.
 * A run's first frame records an undo step and opens `preset_edit_group`. Later frames of the same
 * drag apply without a new step for as long as the group still matches. Any other change is a
 * plain edit with its own undo step, and it closes the group.
 */
#include "app/bubble_presets_ui/commit_preset_edit.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "bubbles/preset_application.hpp"

namespace app::bubble_presets_ui {

namespace {

enum class Change { Plain, Run };

// Whether the change may join the group of the slider's drag so far.
bool continues_group(const AppState& state, const PresetSliderEvent& event, std::uint64_t preset_id) {
    const auto& group = state.preset_edit_group;
    return group && !event.drag_started && group->story_generation == state.story_generation &&
           group->preset_id == preset_id && group->control == event.slider_id &&
           group->edit_generation == state.edit_generation;
}

// Stores the working copy; on success a run becomes the group of its slider.
void apply(AppState& state, model::BubblePreset working, Change change, std::uint8_t slider_id) {
    const std::uint64_t preset_id = working.id;
    // On failure the story is left to the call, the group is dropped and the error is shown;
    // `dirty` and the generation stay as they were.
    if (auto applied = bubbles::apply_preset_to_linked_layers(state.story, std::move(working)); !applied) {
        state.preset_edit_group.reset();
        state.error_message = "Could not update bubble preset: " + applied.error().message();
        return;
    }
    state.dirty = true;
    // The group saves this bumped value, so next frame's comparison fails if anything else has
    // edited the story meanwhile.
    ++state.edit_generation;
    if (change == Change::Plain) {
        state.preset_edit_group.reset();
        return;
    }
    state.preset_edit_group = PresetEditGroup{.story_generation = state.story_generation,
                                              .preset_id = preset_id,
                                              .edit_generation = state.edit_generation,
                                              .control = slider_id};
}

}  // namespace

void commit_preset_edit(AppState& state, model::BubblePreset working, const std::optional<PresetSliderEvent>& event) {
    const auto& presets = state.story.bubble_presets;
    const auto found = std::ranges::find(presets, working.id, &model::BubblePreset::id);
    const model::BubblePreset* stored = found == presets.end() ? nullptr : &*found;

    Change change = Change::Plain;
    if (event && stored != nullptr) {
        // `others` is the working copy with the slider's value put back; if that equals the stored
        // preset, only the slider changed.
        model::BubblePreset others = working;
        slider_value(others, event->slider_id) = slider_value(*found, event->slider_id);
        // During a break the slider's new value is dropped, but other changes made this frame
        // still go through below.
        if (state.preset_edit_break) {
            working = std::move(others);  // the drag is thrown away
        } else if (others == *stored) {
            change = Change::Run;
            if (continues_group(state, *event, working.id)) {
                // No undo step here: the step recorded on the drag's first frame covers it, and an
                // unchanged frame applies nothing.
                if (!(working == *stored)) apply(state, std::move(working), Change::Run, event->slider_id);
                // Ending the drag closes the group, so the next drag of the same slider records a
                // new step.
                if (event->drag_stopped) state.preset_edit_group.reset();
                return;
            }
        }
    }

    // A plain edit, or the first change of a run: a step of its own.
    state.preset_edit_group.reset();
    // Nothing changed, so no undo step is recorded and nothing is applied.
    if (stored != nullptr && working == *stored) return;
    history::record_undo_step(state);
    // Slider id 0 stands for "no slider" on plain edits, which never open a group.
    apply(state, std::move(working), change, event ? event->slider_id : 0);
    // A drag that starts and stops in one frame gets its own step and leaves no group open.
    if (event && event->drag_stopped) state.preset_edit_group.reset();
}

}  // namespace app::bubble_presets_ui
