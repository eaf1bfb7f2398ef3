/*
 * Drives the preset inspector window through the screen harness, on the sample story's Bubbles
 * tab. Helpers find text inside the "preset_inspector" window and click it. They also locate a
 * slider from its label, so that a press, one pointer move per frame and a release act as a real
 * drag. The tests check which preset is shown and that a drag or a menu choice is one undo step
 * reaching the linked text layers. Other tests cover undo in mid-drag, text-only greying,
 * shape-dependent sliders, style rows, duplicate, delete, name editing and the tab each preset
 * remembers.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/bubble_presets_ui/window_text.hpp"
#include "app/screen_fixture.hpp"
#include "model/sample_story.hpp"

namespace {

using test_support::brightness;
using test_support::find_text;
using test_support::FoundText;
using test_support::shows_text;

// The sample story on the Bubbles tab; its first preset, "Webtoon Classic",
// letters one bubble.
class PresetInspector : public test_support::ScreenTest {
protected:
    // The frames run after setup so the inspector window exists when a test starts.
    PresetInspector() {
        state->story = model::sample_story();
        state->start_screen = false;
        state->library_tab = app::LibraryTab::Bubbles;
        frames();
    }

    model::BubblePreset& first() { return state->story.bubble_presets.front(); }

    static std::optional<FoundText> in_inspector(std::string_view text) {
        return test_support::find_in_window("preset_inspector", text);
    }
    // Fails softly so callers can ASSERT on the returned flag.
    bool click_in_inspector(std::string_view text) {
        const auto found = in_inspector(text);
        EXPECT_TRUE(found) << text;
        if (!found) return false;
        test_support::click_at(driver, *state, found->centre());
        return true;
    }

    // The slider below a row's label.
    ImVec2 slider_start(std::string_view label) {
        // y is the label's bottom plus ImGui item spacing plus half a frame height, the middle of
        // the widget on the next line; a missing label yields the origin after recording a
        // failure.
        const auto found = in_inspector(label);
        EXPECT_TRUE(found) << label;
        if (!found) return {};
        return {found->rect.Min.x + 12.0f,
                found->rect.Max.y + ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeight() * 0.5f};
    }

    // Presses on the slider, moves `step` points a frame for `count` frames.
    void press_and_drag(ImVec2 at, float step, int count) {
        // A frame runs between the move and the press so the press lands where the pointer already
        // is; each later move gets its own frame.
        driver.harness.move_pointer(at);
        frames(1);
        driver.harness.press_button();
        frames(1);
        for (int i = 0; i < count; ++i) {
            at.x += step;
            driver.harness.move_pointer(at);
            frames(1);
        }
    }
    // Two frames run after letting go so the release is handled before the test reads the state.
    void release() {
        driver.harness.release_button();
        frames(2);
    }

    // The text layers linked to the first preset.
    std::vector<const model::Text*> linked() {
        // Holds pointers into the story's layers, read right away before another frame can change
        // them.
        std::vector<const model::Text*> texts;
        for (const model::Chapter& chapter : state->story.chapters) {
            for (const model::Layer& layer : chapter.layers) {
                const auto* text = std::get_if<model::Text>(&layer.kind);
                if (text != nullptr && text->style.preset_id == first().id) texts.push_back(text);
            }
        }
        return texts;
    }
};

// Clearing the presets closes the inspector window entirely, and + Preset shows in the central
// pane instead.
TEST_F(PresetInspector, AStoryWithoutPresetsShowsNoPanel) {
    ASSERT_TRUE(test_support::window_open("preset_inspector"));
    state->story.bubble_presets.clear();
    frames();
    EXPECT_FALSE(test_support::window_open("preset_inspector"));
    EXPECT_TRUE(test_support::find_in_window("central", "+ Preset"));
}

// Both no selection and an id missing from the story (9999) fall back to the first preset, used by
// one layer. Selecting the second preset shows its name and a count of zero.
TEST_F(PresetInspector, WithoutAValidSelectionTheFirstPresetIsShown) {
    for (const std::optional<std::uint64_t> selected : {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{9'999}}) {
        state->selected_preset = selected;
        frames();
        EXPECT_TRUE(in_inspector("Webtoon Classic"));
        EXPECT_TRUE(in_inspector("1 in story"));
    }
    state->selected_preset = state->story.bubble_presets[1].id;
    frames();
    EXPECT_TRUE(in_inspector("Mature"));
    EXPECT_TRUE(in_inspector("0 in story"));
}

// The Bubble tab holds Padding. Thirty moves of 4 points change it within 4..100, record one step
// and copy the value to every linked layer.
TEST_F(PresetInspector, OneSliderDragIsOneUndoStep) {
    ASSERT_TRUE(click_in_inspector("Bubble"));
    const float before = first().style.padding;
    press_and_drag(slider_start("Padding"), 4.0f, 30);
    release();
    EXPECT_NE(first().style.padding, before);
    EXPECT_GE(first().style.padding, 4.0f);
    EXPECT_LE(first().style.padding, 100.0f);
    EXPECT_EQ(state->undo.size(), 1u);
    for (const model::Text* text : linked()) EXPECT_EQ(text->style.padding, first().style.padding);

    const float after_first = first().style.padding;
    press_and_drag(slider_start("Padding"), 3.0f, 10);
    release();
    EXPECT_NE(first().style.padding, after_first);
    EXPECT_EQ(state->undo.size(), 2u) << "a second drag is a second step";
}

// Ctrl+Z in mid-drag restores the stored padding. Later moves before release change nothing and
// keep the redo entry, and the release clears preset_edit_break so the next drag works.
TEST_F(PresetInspector, UndoDuringADragHoldsTheSliderUntilRelease) {
    ASSERT_TRUE(click_in_inspector("Bubble"));
    const float stored = first().style.padding;
    press_and_drag(slider_start("Padding"), 4.0f, 10);
    ASSERT_NE(first().style.padding, stored);
    test_support::tap_key(driver, *state, GLFW_KEY_Z, {.ctrl = true});
    EXPECT_EQ(first().style.padding, stored) << "the undo takes effect";

    // Moves on from the pointer's current spot with the button still held.
    ImVec2 at = ImGui::GetIO().MousePos;
    for (int i = 0; i < 10; ++i) {
        at.x += 4.0f;
        driver.harness.move_pointer(at);
        frames(1);
    }
    EXPECT_EQ(first().style.padding, stored) << "further movement changes nothing";
    EXPECT_EQ(state->redo.size(), 1u);
    release();
    EXPECT_FALSE(state->preset_edit_break);

    press_and_drag(slider_start("Padding"), 4.0f, 5);
    release();
    EXPECT_NE(first().style.padding, stored) << "a new drag works again";
}

// The font combo is opened by clicking its current value. Choosing Karla is one undo step and
// restyles each linked text.
TEST_F(PresetInspector, ChoosingAFontIsOneStepAndRestylesTheLinkedBubbles) {
    ASSERT_TRUE(click_in_inspector("Text"));
    ASSERT_TRUE(click_in_inspector("Komika Hand"));
    ASSERT_TRUE(test_support::click_text(driver, *state, "Karla"));
    EXPECT_EQ(first().style.font, model::LetteringFont::Karla);
    EXPECT_EQ(state->undo.size(), 1u);
    ASSERT_FALSE(linked().empty());
    for (const model::Text* text : linked()) EXPECT_EQ(text->style.font, model::LetteringFont::Karla);
}

// A size of 389 stays as stored and shows on both tabs without recording a step. Only a real drag
// writes a new size, and that size lies within 12..120.
TEST_F(PresetInspector, AnOutOfRangeSizeStaysUntilTheSliderMoves) {
    first().size = 389.0f;
    for (const char* tab : {"Style", "Text"}) {
        ASSERT_TRUE(click_in_inspector(tab));
        frames();
        EXPECT_EQ(first().size, 389.0f) << tab;
        EXPECT_TRUE(in_inspector("389")) << tab;
    }
    EXPECT_TRUE(state->undo.empty());
    press_and_drag(slider_start("Size"), 2.0f, 4);
    release();
    EXPECT_GE(first().size, 12.0f);
    EXPECT_LE(first().size, 120.0f);
}

// With the bubble off, Padding is drawn dimmer than Opacity and dragging it does nothing, while
// Opacity still changes. Turning the bubble back on makes both labels equally bright.
TEST_F(PresetInspector, TextOnlyGreysTheBubbleControlsButNotOpacity) {
    first().bubble = false;
    ASSERT_TRUE(click_in_inspector("Bubble"));
    EXPECT_LT(brightness(in_inspector("Padding")->color), brightness(in_inspector("Opacity")->color));
    const float padding = first().style.padding;
    press_and_drag(slider_start("Padding"), 4.0f, 5);
    release();
    EXPECT_EQ(first().style.padding, padding);

    const float opacity = first().opacity;
    press_and_drag(slider_start("Opacity"), 4.0f, 5);
    release();
    EXPECT_NE(first().opacity, opacity);

    first().bubble = true;
    frames();
    EXPECT_EQ(brightness(in_inspector("Padding")->color), brightness(in_inspector("Opacity")->color));
}

// Speech shows both pointer sliders, Thought only the width, Narration neither.
TEST_F(PresetInspector, PointerSlidersDependOnTheShape) {
    const struct {
        model::BubbleShape shape;
        bool pointer_width;
        bool curve;
    } cases[] = {
        {model::BubbleShape::Speech, true, true},
        {model::BubbleShape::Thought, true, false},
        {model::BubbleShape::Narration, false, false},
    };
    ASSERT_TRUE(click_in_inspector("Bubble"));
    for (const auto& c : cases) {
        first().style.shape = c.shape;
        frames();
        EXPECT_EQ(in_inspector("Pointer width").has_value(), c.pointer_width) << static_cast<int>(c.shape);
        EXPECT_EQ(in_inspector("Curve").has_value(), c.curve) << static_cast<int>(c.shape);
    }
}

// Clicking Casual applies the BalsamiqSans lowercase style in one step. At size 76 its padding is
// 48, following the scaling rule for that style.
TEST_F(PresetInspector, StyleRowsApplyABuiltInStyle) {
    first().size = 76.0f;
    frames();
    ASSERT_TRUE(click_in_inspector("Casual"));
    EXPECT_EQ(first().style.font, model::LetteringFont::BalsamiqSans);
    EXPECT_FALSE(first().style.uppercase);
    EXPECT_FLOAT_EQ(first().style.padding, 48.0f);
    EXPECT_EQ(state->undo.size(), 1u);
}

// Clicking the current shape name opens the combo. Text only keeps Speech as the stored shape, and
// the combo then reads Text only.
TEST_F(PresetInspector, ChoosingTextOnlyInTheShapeComboTurnsTheBubbleOff) {
    ASSERT_TRUE(click_in_inspector("Speech"));
    ASSERT_TRUE(test_support::click_text(driver, *state, "Text only"));
    EXPECT_FALSE(first().bubble);
    EXPECT_EQ(first().style.shape, model::BubbleShape::Speech);
    EXPECT_TRUE(in_inspector("Text only"));
}

// Each Duplicate appends " copy" to the name of the preset it copies, selects the new one and
// stays on the Bubbles tab. The second run copies the first copy.
TEST_F(PresetInspector, DuplicateAppendsCopyAndShowsTheCopy) {
    const std::size_t count = state->story.bubble_presets.size();
    for (const char* expected : {"Webtoon Classic copy", "Webtoon Classic copy copy"}) {
        ASSERT_TRUE(click_in_inspector("…"));
        ASSERT_TRUE(test_support::click_text(driver, *state, "Duplicate"));
        const model::BubblePreset& copy = state->story.bubble_presets.back();
        EXPECT_EQ(copy.name, expected);
        EXPECT_EQ(state->selected_preset, copy.id);
        EXPECT_EQ(state->library_tab, app::LibraryTab::Bubbles);
        frames();
        EXPECT_TRUE(in_inspector(expected));
    }
    EXPECT_EQ(state->story.bubble_presets.size(), count + 2);
}

// Delete is disabled for a preset in use, so nothing changes and Escape closes the menu left open.
// For the unused second preset, Delete removes it, clears the selection and records one step.
TEST_F(PresetInspector, DeleteRemovesOnlyAnUnusedPreset) {
    const std::size_t count = state->story.bubble_presets.size();
    ASSERT_TRUE(click_in_inspector("…"));
    ASSERT_TRUE(test_support::click_text(driver, *state, "Delete"));
    EXPECT_EQ(state->story.bubble_presets.size(), count) << "Webtoon Classic letters a bubble";
    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);  // the disabled item left the menu open

    const std::uint64_t mature = state->story.bubble_presets[1].id;
    state->selected_preset = mature;
    frames();
    ASSERT_TRUE(click_in_inspector("…"));
    ASSERT_TRUE(test_support::click_text(driver, *state, "Delete"));
    EXPECT_EQ(state->story.bubble_presets.size(), count - 1);
    EXPECT_FALSE(state->selected_preset);
    EXPECT_EQ(state->undo.size(), 1u);
}

// While the field holds only blanks, the stored name and the undo stack stay untouched. Leaving
// the field puts the stored name back into preset_name_edit, and a real edit is stored as typed.
TEST_F(PresetInspector, ABlankNameIsNeverStored) {
    ASSERT_TRUE(click_in_inspector("Webtoon Classic"));
    test_support::tap_key(driver, *state, GLFW_KEY_A, {.ctrl = true});
    test_support::tap_key(driver, *state, GLFW_KEY_DELETE);
    driver.harness.type_text("  ");
    frames();
    EXPECT_EQ(first().name, "Webtoon Classic");
    EXPECT_TRUE(state->undo.empty());

    test_support::click_at(driver, *state, {1100.0f, 700.0f});  // leaves the field
    ASSERT_TRUE(state->preset_name_edit);
    EXPECT_EQ(state->preset_name_edit->text, "Webtoon Classic") << "the stored name comes back";

    ASSERT_TRUE(click_in_inspector("Webtoon Classic"));
    test_support::tap_key(driver, *state, GLFW_KEY_END);
    driver.harness.type_text(" 2");
    frames();
    EXPECT_EQ(first().name, "Webtoon Classic 2");
}

// The chosen tab is kept per preset. One never switched starts on Style, and returning to the
// first preset shows Padding again.
TEST_F(PresetInspector, EachPresetRemembersItsTab) {
    ASSERT_TRUE(click_in_inspector("Bubble"));
    EXPECT_TRUE(in_inspector("Padding"));
    state->selected_preset = state->story.bubble_presets[1].id;
    frames();
    EXPECT_TRUE(in_inspector("Shape")) << "another preset starts on Style";
    state->selected_preset = first().id;
    frames();
    EXPECT_TRUE(in_inspector("Padding"));
}

}  // namespace
