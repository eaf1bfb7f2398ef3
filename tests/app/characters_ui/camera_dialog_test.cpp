/*
 * Drives the camera dialog through the screen harness for a story with one character. Copy prompt
 * puts the character's prompt plus the camera paragraph on the clipboard without touching dirty
 * state or history. Framing and view buttons change the dialog's camera, and
 * state->character_camera is set while the dialog is open and cleared by Done or Escape. The
 * camera is remembered between openings for the same story generation and reset when
 * story_generation changes. The wheel over the preview zooms the figure.
 */
#include "app/characters_ui/camera_dialog.hpp"

#include <gtest/gtest.h>

#include "app/characters_ui/camera_prompt.hpp"
#include "app/screen_fixture.hpp"
#include "characters/character_prompt.hpp"

namespace {

using test_support::shows_text;
using test_support::window_open;

class CameraDialog : public test_support::ScreenTest {
protected:
    // The visual style and hair description are read by character_prompt, which the copy test
    // calls again for its expected text.
    CameraDialog() {
        open_new_story();
        state->story.visual_style = "Ink wash.";
        model::Asset hero;
        hero.id = state->story.next_id++;
        hero.name = "Mira";
        hero.kind = model::AssetKind::Character;
        hero.character.hair = "Short, silver";
        state->story.assets.push_back(hero);
        character_id = hero.id;
    }

    // Dereferences character_camera, so it is valid only while the dialog is open.
    app::characters_ui::CharacterCamera& camera() { return state->character_camera->camera; }

    std::uint64_t character_id = 0;
};

TEST_F(CameraDialog, CopyPromptAppendsTheCameraParagraphToTheCharactersPrompt) {
    state->character_scene = "On the pier at dusk";
    state->quick_prompt_kind = characters::CharacterPromptKind::Scene;
    app::characters_ui::open_camera_dialog(*state, character_id);
    frames();
    EXPECT_TRUE(window_open("camera_dialog"));
    EXPECT_TRUE(shows_text("Orbit 30°"));
    ASSERT_TRUE(click("Copy prompt"));
    // The expected text comes from the same two functions with a default camera, since the dialog
    // was opened fresh and not moved.
    const std::string expected =
        characters::character_prompt(state->story, state->story.assets.back(), characters::CharacterPromptKind::Scene,
                                     "On the pier at dusk") +
        "\n\n" + app::characters_ui::camera_framing_text({});
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), expected);
    EXPECT_EQ(state->status, "Character and camera prompt copied");
    EXPECT_TRUE(state->character_camera) << "the dialog stays open";
    EXPECT_FALSE(state->dirty);
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(CameraDialog, ButtonsSetFramingAndViewAndTheCameraIsRemembered) {
    app::characters_ui::open_camera_dialog(*state, character_id);
    frames();
    ASSERT_TRUE(click("Waist"));
    EXPECT_EQ(camera().zoom, 1.7f);
    EXPECT_EQ(camera().center_height, 1.25f);
    ASSERT_TRUE(click("Side"));
    EXPECT_EQ(camera().orbit, 90.0f);
    EXPECT_TRUE(shows_text("Orbit 90°"));
    ASSERT_TRUE(click("Done"));
    EXPECT_FALSE(state->character_camera);

    // Reopening for the same story restores the camera as it was left at Done.
    app::characters_ui::open_camera_dialog(*state, character_id);
    ASSERT_TRUE(state->character_camera);
    EXPECT_EQ(camera().orbit, 90.0f);
    EXPECT_EQ(camera().zoom, 1.7f);
    frames();
    ASSERT_TRUE(click("Reset"));
    EXPECT_EQ(camera(), app::characters_ui::CharacterCamera{});

    // Changing story_generation makes the next opening start from a default camera.
    ++state->story_generation;
    app::characters_ui::open_camera_dialog(*state, character_id);
    EXPECT_EQ(camera(), app::characters_ui::CharacterCamera{}) << "another story remembers nothing";
}

TEST_F(CameraDialog, TheWheelOverThePreviewFramesTheFigureOnly) {
    app::characters_ui::open_camera_dialog(*state, character_id);
    frames();
    const auto orbit = test_support::find_text("Orbit 30°");
    ASSERT_TRUE(orbit);
    // The preview lies just above the readout row.
    driver.harness.move_pointer({orbit->rect.Max.x, orbit->rect.Min.y - 100.0f});
    frames(1);
    // One wheel notch is expected to give zoom exp(50 × 0.006) ≈ 1.35, with the height following
    // at (zoom - 1) × 0.25 + 0.95.
    driver.harness.scroll(0.0f, 1.0f);
    frames(1);
    EXPECT_NEAR(camera().zoom, std::exp(50.0f * 0.006f), 1e-5f);
    EXPECT_FLOAT_EQ(camera().center_height, (camera().zoom - 1.0f) * 0.25f + 0.95f);
    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);
    EXPECT_FALSE(state->character_camera);
}

}  // namespace
