/*
 * Tests commit_preset_edit, which writes an inspector's working copy of a preset into AppState,
 * restyles linked text layers and records undo steps. A PresetSliderEvent marks a frame of a
 * slider drag, and frames of one drag share preset_edit_group so they form one step. With no
 * event, each frame that changes something is a step of its own. The group ends on release, when
 * another field changes, or when the story, edit generation, preset or slider no longer match. An
 * undo during a drag sets preset_edit_break until release.
 */
#include "app/bubble_presets_ui/commit_preset_edit.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "model/sample_story.hpp"

namespace {

using app::bubble_presets_ui::commit_preset_edit;
using app::bubble_presets_ui::padding_slider;
using app::bubble_presets_ui::PresetSliderEvent;
using app::bubble_presets_ui::size_slider;

// One frame of the inspector reduced to what it commits: a working copy of
// the first preset with the "Padding" slider dragged to `padding`.
void drag_frame(app::AppState& state, float padding, bool started = false, bool stopped = false) {
    // Copies the stored preset on each frame as the inspector does, so padding is the only field
    // that differs from what is stored.
    model::BubblePreset working = state.story.bubble_presets.front();
    working.style.padding = padding;
    commit_preset_edit(state, working, PresetSliderEvent{started, stopped, padding_slider});
}

class CommitPresetEdit : public ::testing::Test {
protected:
    CommitPresetEdit() { state.story = model::sample_story(); }

    model::BubblePreset& stored() { return state.story.bubble_presets.front(); }

    // Forwards to the free function of the same name; the :: prefix is needed because lookup
    // inside the class finds this member first.
    void drag_frame(float padding, bool started = false, bool stopped = false) {
        ::drag_frame(state, padding, started, stopped);
    }

    // Presses on the slider, drags through `count` values and lets go.
    void drag(float from, float to, int count) {
        // The press frame and the release frame also commit, so a drag of count steps passes
        // through count plus two frames.
        drag_frame(from, true);
        for (int i = 1; i <= count; ++i) drag_frame(from + (to - from) * static_cast<float>(i) / count);
        drag_frame(to, false, true);
    }

    // The padding of the bubble linked to the first preset.
    float linked_padding() {
        // Only chapter 0 is searched and its first matching layer decides; -1 means no layer there
        // is linked.
        for (const model::Layer& layer : state.story.chapters[0].layers) {
            const auto* text = std::get_if<model::Text>(&layer.kind);
            if (text != nullptr && text->style.preset_id == stored().id) return text->style.padding;
        }
        return -1.0f;
    }

    app::AppState state;
};

// Thirty dragged frames collapse to one undo step and the second drag adds its own, so one undo
// returns to where the first drag ended.
TEST_F(CommitPresetEdit, OneDragIsOneUndoStepAndTheNextDragAnother) {
    drag(12.0f, 40.0f, 30);
    EXPECT_EQ(state.undo.size(), 1u);
    EXPECT_EQ(stored().style.padding, 40.0f);
    EXPECT_EQ(linked_padding(), 40.0f) << "linked bubbles follow";
    EXPECT_FALSE(state.preset_edit_group) << "releasing ends the group";
    EXPECT_TRUE(state.dirty);

    drag(40.0f, 20.0f, 10);
    EXPECT_EQ(state.undo.size(), 2u);
    app::history::undo(state);
    EXPECT_EQ(stored().style.padding, 40.0f);
}

// Sizes 50, 52, 52, 54 change the preset three times, so three steps are recorded and
// edit_generation counts the same three.
TEST_F(CommitPresetEdit, APlainEditIsAStepInEveryFrameWithAChange) {
    for (const float size : {50.0f, 52.0f, 52.0f, 54.0f}) {
        model::BubblePreset working = stored();
        working.size = size;
        commit_preset_edit(state, working, std::nullopt);
    }
    EXPECT_EQ(state.undo.size(), 3u) << "the unchanged frame records nothing";
    EXPECT_EQ(state.edit_generation, 3u);
    EXPECT_FALSE(state.preset_edit_group);
}

// A rename in the same frame as a slider move ends the group. The commit becomes a step of its own
// and the group is dropped.
TEST_F(CommitPresetEdit, AnotherFieldChangedDuringADragIsAPlainEdit) {
    drag_frame(12.0f, true);
    drag_frame(20.0f);
    ASSERT_TRUE(state.preset_edit_group);
    model::BubblePreset working = stored();
    working.style.padding = 24.0f;
    working.name = "Renamed";
    commit_preset_edit(state, working, PresetSliderEvent{false, false, padding_slider});
    EXPECT_EQ(state.undo.size(), 2u);
    EXPECT_FALSE(state.preset_edit_group);
    EXPECT_EQ(stored().name, "Renamed");
}

// Each case changes one thing the group remembers between the second and third frames. The third
// frame then starts a new group and a second step, even without a started flag.
TEST_F(CommitPresetEdit, ADragStartsANewGroupWhenItsGroupNoLongerFits) {
    const struct {
        const char* why;
        void (*change)(app::AppState&);
    } cases[] = {
        {"another story", [](app::AppState& s) { ++s.story_generation; }},
        {"another edit", [](app::AppState& s) { ++s.edit_generation; }},
        {"another preset", [](app::AppState& s) { s.preset_edit_group->preset_id += 1000; }},
        {"another slider", [](app::AppState& s) { s.preset_edit_group->control = size_slider; }},
    };
    // A fresh AppState per case keeps one case's group and undo stack out of the next.
    for (const auto& c : cases) {
        app::AppState fresh;
        fresh.story = model::sample_story();
        ::drag_frame(fresh, 12.0f, true);
        ::drag_frame(fresh, 20.0f);
        ASSERT_EQ(fresh.undo.size(), 1u);
        c.change(fresh);
        ::drag_frame(fresh, 24.0f);
        EXPECT_EQ(fresh.undo.size(), 2u) << c.why;
        EXPECT_TRUE(fresh.preset_edit_group) << c.why;
    }
}

// After the undo, the remaining drag frames, the release included, neither change the preset nor
// record a step, so the redo entry survives.
TEST_F(CommitPresetEdit, UndoDuringADragBlocksTheSliderUntilRelease) {
    drag_frame(12.0f, true);
    drag_frame(30.0f);
    app::history::undo(state);
    EXPECT_TRUE(state.preset_edit_break);
    const float undone = stored().style.padding;

    drag_frame(35.0f);
    drag_frame(38.0f, false, true);
    EXPECT_EQ(stored().style.padding, undone) << "the drag is thrown away";
    EXPECT_EQ(state.redo.size(), 1u) << "nothing recorded, so redo stays";
}

// An id missing from the story makes the apply fail. The message is shown, and the story, the
// dirty flag and the group all stay as they were.
TEST_F(CommitPresetEdit, AFailedApplyShowsTheErrorAndKeepsTheStory) {
    model::BubblePreset gone = stored();
    gone.id = 999'999;
    gone.size = 60.0f;
    const model::Story before = state.story;
    commit_preset_edit(state, gone, std::nullopt);
    EXPECT_EQ(state.error_message, "Could not update bubble preset: This bubble preset is no longer in the story");
    EXPECT_EQ(state.story, before);
    EXPECT_FALSE(state.dirty);
    EXPECT_FALSE(state.preset_edit_group);
}

}  // namespace
