/*
 * Drives the central preview pane of the Bubbles tab through a screen harness. The fixture loads
 * the sample story, leaves the start screen and renders frames. Each test then edits AppState
 * directly, or clicks and hovers on text found in the "central" window. A state edit shows on
 * screen only after frames() renders again, which is why most changes are followed by that call.
 * The tests cover the empty pane, the phone-mode chapter chooser, Use, Undo and Redo, a failing
 * preview, the outside-canvas warning, the sample text and the right-click menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/bubble_presets_ui/window_text.hpp"
#include "app/history/history.hpp"
#include "app/screen_fixture.hpp"
#include "model/sample_story.hpp"

namespace {

using app::bubble_presets_ui::BubblePreviewMode;
using test_support::brightness;
using test_support::find_text;
using test_support::shows_text;

// The sample story (one 1600-pixel chapter) on the Bubbles tab.
class BubblePreview : public test_support::ScreenTest {
protected:
    // The frames run after the state is set, so the first layout a test sees already shows the
    // Bubbles tab.
    BubblePreview() {
        state->story = model::sample_story();
        state->start_screen = false;
        state->library_tab = app::LibraryTab::Bubbles;
        frames();
    }

    // Returns a reference, so tests edit the stored preset in place.
    model::BubblePreset& first() { return state->story.bubble_presets.front(); }

    // Appends the chapter at the end with a fresh id taken from next_id; the chooser label built
    // from it shows the name and the width.
    void add_chapter(std::string name, std::uint32_t width) {
        model::Chapter chapter;
        chapter.id = state->story.next_id++;
        chapter.name = std::move(name);
        chapter.width = width;
        chapter.height = 2000;
        state->story.chapters.push_back(std::move(chapter));
    }

    // A text of the preview pane.
    static std::optional<test_support::FoundText> in_preview(std::string_view text) {
        return test_support::find_in_window("central", text);
    }
    // Records a failure instead of aborting, so the caller can ASSERT on the returned flag; the
    // click lands on the centre of the found text.
    bool click_in_preview(std::string_view text) {
        const auto found = in_preview(text);
        EXPECT_TRUE(found) << text;
        if (!found) return false;
        test_support::click_at(driver, *state, found->centre());
        return true;
    }

    // ASSERT inside a void helper returns only from the helper, so a missing text stops the hover
    // but not the test.
    void hover(std::string_view text) {
        const auto found = in_preview(text);
        ASSERT_TRUE(found) << text;
        driver.harness.move_pointer(found->centre());
        frames(40);  // past the tooltip delay
    }

    // A point inside the preview area, over the phone page when it shows.
    const ImVec2 preview_point{600.0f, 420.0f};
};

// With an empty preset list only + Preset shows. Clicking it creates "New bubble" and selects it,
// and after one more frame the inspector opens and Use appears.
TEST_F(BubblePreview, WithoutPresetsOnlyTheFirstPresetCanBeMade) {
    state->story.bubble_presets.clear();
    frames();
    EXPECT_TRUE(in_preview("+ Preset"));
    EXPECT_FALSE(in_preview("Use"));
    EXPECT_FALSE(in_preview("Bubbles")) << "nothing but the icon and the button";

    ASSERT_TRUE(click_in_preview("+ Preset"));
    ASSERT_EQ(state->story.bubble_presets.size(), 1u);
    EXPECT_EQ(first().name, "New bubble");
    EXPECT_EQ(state->selected_preset, first().id);
    frames();
    EXPECT_TRUE(test_support::window_open("preset_inspector"));
    EXPECT_TRUE(in_preview("Use"));
}

// The chooser needs at least two chapters and Phone mode. Picking a chapter sets preview_chapter
// only.
TEST_F(BubblePreview, TheChapterChooserShowsWithTwoChaptersInPhoneMode) {
    const std::string first_label = "01 · The last train · 1600 px";
    EXPECT_FALSE(shows_text(first_label)) << "one chapter";

    add_chapter("Second", 800);
    frames();
    ASSERT_TRUE(shows_text(first_label));
    ASSERT_TRUE(click(first_label));
    ASSERT_TRUE(click("Second · 800 px"));
    EXPECT_EQ(state->preview_chapter, state->story.chapters[1].id);
    EXPECT_EQ(state->active_chapter, 0u) << "the active chapter stays";
    EXPECT_TRUE(shows_text("Second · 800 px"));

    state->preview_mode = BubblePreviewMode::Fit;
    frames();
    EXPECT_FALSE(shows_text("Second · 800 px"));

    // Popping the previewed chapter and adding another with a new id leaves preview_chapter naming
    // an id that is no longer in the story.
    state->preview_mode = BubblePreviewMode::Phone;
    state->story.chapters.pop_back();
    add_chapter("Third", 900);
    frames();
    EXPECT_TRUE(shows_text(first_label)) << "a deleted chapter falls back to the active one";
}

// The tooltip names the active chapter. With an active_chapter of 7, beyond the story's chapters,
// it falls back to "Place in chapter", yet Use still works. Use selects the preset, switches to
// Chapters with the Bubble tool, clears the layer selection and puts the preset name in the
// status.
TEST_F(BubblePreview, UseTakesThePresetToTheCanvasEvenWithoutAnActiveChapter) {
    hover("Use");
    EXPECT_TRUE(shows_text("Place in 01 · The last train"));

    state->active_chapter = 7;
    state->selected_layer = 3;
    frames();
    hover("Use");
    EXPECT_TRUE(shows_text("Place in chapter"));
    ASSERT_TRUE(click_in_preview("Use"));
    EXPECT_EQ(state->selected_preset, first().id);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
    EXPECT_EQ(state->active_tool, app::canvas::CanvasTool::Bubble);
    EXPECT_FALSE(state->selected_layer);
    EXPECT_EQ(state->status, "Webtoon Classic");
}

TEST_F(BubblePreview, UndoIsDisabledUntilThereIsSomethingToUndo) {
    const model::Story opened = state->story;
    ASSERT_TRUE(click_in_preview("Undo"));
    EXPECT_EQ(state->story, opened);
    EXPECT_TRUE(state->redo.empty());
    // A dimmer label than an enabled button is how the disabled Undo is detected.
    EXPECT_LT(brightness(in_preview("Undo")->color), brightness(in_preview("Phone")->color));

    const float padding = first().style.padding;
    app::history::record_undo_step(*state);  // a preset edit
    first().style.padding = 99.0f;
    frames();
    ASSERT_TRUE(click_in_preview("Undo"));
    EXPECT_EQ(first().style.padding, padding);
    ASSERT_TRUE(click_in_preview("Redo"));
    EXPECT_EQ(first().style.padding, 99.0f);
}

// A size of zero makes lettering fail. The error replaces only the preview drawing, while the mode
// buttons and Use keep working.
TEST_F(BubblePreview, APresetThatCannotLetterShowsWhyAndTheRestStaysUsable) {
    first().size = 0.0f;
    frames();
    EXPECT_TRUE(shows_text("Preview unavailable: Invalid lettering size"));
    EXPECT_TRUE(shows_text("Use"));
    ASSERT_TRUE(click_in_preview("Fit"));
    EXPECT_EQ(state->preview_mode, BubblePreviewMode::Fit);
    ASSERT_TRUE(click_in_preview("Use"));
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
}

// Narrowing the chapter to 200 px makes the bubble wider than the page, and the warning is drawn
// in the colour checked below.
TEST_F(BubblePreview, ABubbleWiderThanTheChapterIsOutsideTheCanvas) {
    EXPECT_FALSE(shows_text("Outside canvas"));
    state->story.chapters[0].width = 200;
    frames();
    const auto outside = find_text("Outside canvas");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->color, IM_COL32(243, 183, 108, 255));

    state->preview_mode = BubblePreviewMode::Fit;
    frames();
    EXPECT_FALSE(shows_text("Outside canvas")) << "only the phone page has a chapter";
}

// Ctrl+End moves the caret to the end of the sample text. Typing changes preview_sample_text but
// neither marks the story dirty nor records an undo step.
TEST_F(BubblePreview, TheSampleTextChangesOnlyThePreview) {
    ASSERT_TRUE(click_in_preview("I thought you might be here."));
    test_support::tap_key(driver, *state, GLFW_KEY_END, {.ctrl = true});
    driver.harness.type_text(" Again.");
    frames();
    EXPECT_EQ(state->preview_sample_text, "I thought you might be here. Again.");
    EXPECT_FALSE(state->dirty);
    EXPECT_TRUE(state->undo.empty());
}

// In both modes a right-click opens the preset menu rather than blank_menu; Escape closes it
// before the next mode is tried.
TEST_F(BubblePreview, ThePreviewMenuSwitchesModeAndOffersThePresetMenu) {
    for (const BubblePreviewMode mode : {BubblePreviewMode::Phone, BubblePreviewMode::Fit}) {
        state->preview_mode = mode;
        frames();
        test_support::click_at(driver, *state, preview_point, GLFW_MOUSE_BUTTON_RIGHT);
        ASSERT_TRUE(shows_text("Use in chapter")) << static_cast<int>(mode);
        EXPECT_TRUE(shows_text("Duplicate"));
        EXPECT_FALSE(state->blank_menu.open) << "not the app-wide blank-area menu";
        test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);
    }
    test_support::click_at(driver, *state, preview_point, GLFW_MOUSE_BUTTON_RIGHT);
    const auto phone = find_text("Phone");
    ASSERT_TRUE(phone);
    // The menu's "Phone" lies below its opening point; the header's above.
    ASSERT_GT(phone->rect.Min.y, preview_point.y);
    // Clicking the menu's Phone entry both sets the mode and closes the menu.
    test_support::click_at(driver, *state, phone->centre());
    EXPECT_EQ(state->preview_mode, BubblePreviewMode::Phone);
    EXPECT_FALSE(shows_text("Use in chapter")) << "choosing a mode closes the menu";
}

}  // namespace
