/*
 * Tests that drive the app frame by frame through the screen fixture. Each one opens a window,
 * either by calling its opener or by setting its field in the app state. It then clicks, types or
 * taps keys, and checks the story, the undo stack and the dirty flag. Several tests show that a
 * window closes by itself on the next frame once what it refers to is gone: an edit is made, the
 * story generation differs, the character is missing, or the image bytes change.
 */
#include "app/frame/frame_windows.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/panels/locations_list.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/screen_fixture.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "locations/add_location.hpp"

namespace {

using test_support::click_at;
using test_support::shows_text;
using test_support::tap_key;
using test_support::window_open;

class FrameWindowsTest : public test_support::ScreenTest {
protected:
    // Each test starts from a fresh story; later tests rely on it having at least one chapter.
    FrameWindowsTest() { open_new_story(); }

    // Runs frames after typing so the text has reached the field before the next click reads it.
    void type_into_focused_field(std::string_view text) {
        driver.harness.type_text(text);
        frames();
    }
};

TEST_F(FrameWindowsTest, LocationDialogAddsALocationAndOpensItsSection) {
    // With no id the dialog creates a new location and offers "Create"; given an id it renames and
    // offers "Save".
    app::location_workspace::open_location_name_dialog(*state, std::nullopt);
    frames();
    EXPECT_TRUE(window_open("location_editor"));
    type_into_focused_field("Harbour");
    ASSERT_TRUE(click("Create"));
    // Exactly one location must exist before its id is read from the front.
    ASSERT_EQ(state->story.locations.size(), 1u);
    const std::uint64_t id = state->story.locations.front().id;
    EXPECT_EQ(state->story.locations.front().name, "Harbour");
    EXPECT_EQ(state->open_location, id);
    EXPECT_FALSE(state->location_name_dialog);
    // Creating the location, opening it and opening its section together count as a single undo
    // step.
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(app::panels::location_section_open(*state, id));
}

TEST_F(FrameWindowsTest, RenamingToTheSameNameClosesWithoutAnUndoStep) {
    // Adding straight to the story bypasses undo, so the stack is still empty when the rename
    // starts.
    const std::uint64_t id = *locations::add_location(state->story, "Harbour");
    app::location_workspace::open_location_name_dialog(*state, id);
    frames();
    ASSERT_TRUE(click("Save"));
    EXPECT_FALSE(state->location_name_dialog);
    // Saving an unchanged name records no undo step and leaves the story unmarked.
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
}

TEST_F(FrameWindowsTest, LocationDialogClosesOnEscapeAndOnItsBackdrop) {
    app::location_workspace::open_location_name_dialog(*state, std::nullopt);
    frames();
    // Escape alone closes the dialog.
    tap_key(driver, *state, GLFW_KEY_ESCAPE);
    EXPECT_FALSE(state->location_name_dialog);
    app::location_workspace::open_location_name_dialog(*state, std::nullopt);
    frames();
    // This point is taken to lie outside the dialog, on its backdrop; clicking it closes the
    // dialog as well.
    click_at(driver, *state, {15.0f, 400.0f});
    EXPECT_FALSE(state->location_name_dialog);
    // Neither way of closing creates a location.
    EXPECT_TRUE(state->story.locations.empty());
}

TEST_F(FrameWindowsTest, SpacingReviewGoesWithItsChapterOrAnEdit) {
    const std::uint64_t chapter = state->story.chapters.front().id;
    // The cut is requested at 20000, but the review reports 9600, so the requested value is not
    // kept as given.
    app::spacing_ui::open_spacing_review(*state, chapter, 20000.0f);
    ASSERT_TRUE(state->spacing_review);
    EXPECT_EQ(state->spacing_review->cut_y, 9600u);
    frames();
    EXPECT_TRUE(window_open("spacing_review"));
    // Bumping the edit generation stands for any edit; the review is dropped on the following
    // frame.
    ++state->edit_generation;
    frames();
    EXPECT_FALSE(state->spacing_review);
}

TEST_F(FrameWindowsTest, SpacingReviewWithItsMenuOpenIgnoresEscape) {
    app::spacing_ui::open_spacing_review(*state, state->story.chapters.front().id, 100.0f);
    frames();
    // The first Escape must only close this menu; the second Escape then closes the whole review.
    ASSERT_TRUE(click("Options"));
    EXPECT_TRUE(state->spacing_review->options_open);
    ASSERT_TRUE(click("Move with lower artwork"));
    EXPECT_EQ(state->spacing_review->crossing, app::spacing_ui::CrossingMode::MoveWithLowerArtwork);
    // The press closes the menu, and only the menu.
    tap_key(driver, *state, GLFW_KEY_ESCAPE);
    ASSERT_TRUE(state->spacing_review);
    EXPECT_FALSE(state->spacing_review->options_open);
    tap_key(driver, *state, GLFW_KEY_ESCAPE);
    EXPECT_FALSE(state->spacing_review);
}

TEST_F(FrameWindowsTest, DialogueSetupOfAnotherStoryGoesSilently) {
    state->dialogue_setup = app::dialogue_ui::DialogueSetup{};
    // A generation one ahead marks the setup as belonging to another story, so the frame drops it
    // with no window and no undo step.
    state->dialogue_setup->story_generation = state->story_generation + 1;
    frames();
    EXPECT_FALSE(state->dialogue_setup);
    EXPECT_FALSE(window_open("dialogue_setup"));
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(FrameWindowsTest, CameraDialogKeepsItsCameraPerCharacter) {
    model::Asset character;
    character.id = 77;
    character.name = "Mara";
    character.kind = model::AssetKind::Character;
    state->story.assets.push_back(character);
    // Opens the dialog for asset 77, which was just added as a character, with a default camera.
    state->character_camera = app::characters_ui::CharacterCameraDialog{77, {}};
    state->character_camera->camera.orbit = -45.0f;
    frames();
    EXPECT_TRUE(window_open("camera_dialog"));
    // After one frame the camera is stored in UI memory under the story generation and the
    // character id. This is what keeps a separate camera for each character.
    const auto* stored = app::ui_memory::find<app::characters_ui::CharacterCamera>(
        state->ui_memory, app::ui_memory::key("character_camera", state->story_generation, std::uint64_t{77}));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->orbit, -45.0f);
    ASSERT_TRUE(click("Done"));
    EXPECT_FALSE(state->character_camera);

    // No asset has id 78, so the dialog closes on the next frame.
    state->character_camera = app::characters_ui::CharacterCameraDialog{78, {}};
    frames();
    EXPECT_FALSE(state->character_camera) << "a character that is gone closes the dialog";
}

TEST_F(FrameWindowsTest, StyleWindowEditsTheStoryWithOneUndoStepPerChange) {
    state->style_window_open = true;
    frames();
    EXPECT_TRUE(shows_text("Story style"));
    ASSERT_TRUE(click("Templates"));
    frames();
    // Picking a template rewrites the story's visual style and records one undo step.
    ASSERT_TRUE(click("Cinematic"));
    EXPECT_TRUE(state->story.visual_style.starts_with("Cinematic webtoon illustration"));
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
    frames();
    EXPECT_EQ(state->undo.size(), 1u) << "frames without a change record nothing";
}

TEST_F(FrameWindowsTest, PinnedReferenceWithoutItsImageIsDropped) {
    model::Asset image;
    image.id = 5;
    image.width = 10;
    image.height = 10;
    state->story.assets.push_back(image);
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
    state->image_store[5] = bytes;
    // Pins asset 5, whose bytes are in the image store; the optional second argument is left
    // empty.
    app::reference_ui::pin_reference(*state, 5, std::nullopt);
    ASSERT_TRUE(state->pinned_reference);
    frames();
    EXPECT_TRUE(state->pinned_reference);
    EXPECT_FALSE(state->pinned_reference_rect.is_empty());

    // Same id, different buffer: the pin is checked against the stored bytes, not only the id, so
    // it is dropped and its rect is cleared.
    state->image_store[5] = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{9});
    frames();
    EXPECT_FALSE(state->pinned_reference) << "other bytes under the id: the pin goes";
    EXPECT_TRUE(state->pinned_reference_rect.is_empty());
}

}  // namespace
