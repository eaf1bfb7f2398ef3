/*
 * Drives the new-story wizard through a screen fixture: each test fills state->story_setup, runs
 * frames so the wizard window draws, then clicks by visible text and checks both what is painted
 * and what lands in the app state. The cases cover moving between the three steps and which footer
 * buttons each step shows, the footer keeping its height, a template overwriting the style text,
 * closing only through Cancel, and how Create story and Start blank turn the setup into a story. A
 * plain test at the end checks the width function on its own.
 */
#include "app/story_setup_ui/new_story_wizard.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/screen_fixture.hpp"
#include "app/story_setup_ui/create_story.hpp"
#include "app/story_setup_ui/story_setup.hpp"

namespace {

using test_support::click_at;
using test_support::shows_text;
using test_support::window_open;

class WizardTest : public test_support::ScreenTest {
protected:
    // Assigning story_setup is what opens the wizard, and frames() lets it lay out before any
    // click; the default empty setup starts on the first step.
    void open_wizard(app::StorySetup setup = {}) {
        state->story_setup = std::move(setup);
        frames();
    }

    // The footer's buttons as shown.
    std::string footer() {
        std::string shown;
        // Checks the five possible buttons in this fixed order and joins those present with ", ",
        // so the expected strings below follow this order, not screen position.
        for (const char* button : {"Cancel", "Start blank", "Back", "Next", "Create story"}) {
            if (shows_text(button)) shown += std::string(shown.empty() ? "" : ", ") + button;
        }
        return shown;
    }
};

TEST_F(WizardTest, EachStepShowsItsFieldsAndFooter) {
    open_wizard();
    EXPECT_TRUE(window_open("new_story_setup"));
    for (const char* text : {"New story", "1 · Story", "2 · Style", "3 · Character", "Name", "Canvas",
                             "WEBTOON 2×   1600 × 9600 px", "WEBTOON   800 × 6400 px", "Tapas   940 × 8000 px",
                             "Notes · optional"}) {
        EXPECT_TRUE(shows_text(text)) << text;
    }
    // On the first step there is no Back, and the forward button is Next.
    EXPECT_EQ(footer(), "Cancel, Start blank, Next");

    ASSERT_TRUE(click("Next"));
    EXPECT_EQ(state->story_setup->step, 1u);
    EXPECT_TRUE(shows_text("Visual style"));
    EXPECT_TRUE(shows_text("Templates"));
    EXPECT_EQ(footer(), "Cancel, Start blank, Back, Next");

    // The step headings can be clicked too: this jumps straight to step index 2, the last, whose
    // forward button becomes Create story.
    ASSERT_TRUE(click("3 · Character"));
    EXPECT_EQ(state->story_setup->step, 2u);
    EXPECT_TRUE(shows_text("First character · optional"));
    EXPECT_EQ(footer(), "Cancel, Start blank, Back, Create story");

    ASSERT_TRUE(click("Back"));
    EXPECT_EQ(state->story_setup->step, 1u);
    EXPECT_EQ(footer(), "Cancel, Start blank, Back, Next");
}

TEST_F(WizardTest, FooterStaysInPlaceBetweenSteps) {
    open_wizard();
    const auto first = test_support::find_text("Cancel");
    ASSERT_TRUE(click("2 · Style"));
    const auto second = test_support::find_text("Cancel");
    ASSERT_TRUE(first && second);
    // Only the vertical position is compared: steps with different content must not move the
    // footer up or down.
    EXPECT_EQ(first->rect.Min.y, second->rect.Min.y);
}

TEST_F(WizardTest, TemplateReplacesTheWholeStyle) {
    app::StorySetup setup;
    setup.step = 1;
    // Text already in the style shows that picking a template overwrites it rather than appending
    // to it.
    setup.visual_style = "my own words";
    open_wizard(setup);
    ASSERT_TRUE(click("Templates"));
    // An extra frame lets the templates list open before one of its entries is clicked.
    frames();
    ASSERT_TRUE(click("Bold ink"));
    EXPECT_EQ(state->story_setup->visual_style,
              "Bold inked webtoon illustration, crisp variable-weight lines, simple cel shading, limited "
              "high-contrast palette, strong silhouettes, expressive faces, dynamic composition, consistent "
              "character proportions, clean readable details.");
}

TEST_F(WizardTest, OnlyItsOwnButtonsCloseIt) {
    open_wizard();
    // A click at (10, 100), outside the wizard window, and then Escape must both leave the wizard
    // open.
    click_at(driver, *state, {10.0f, 100.0f});
    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);
    EXPECT_TRUE(state->story_setup);
    ASSERT_TRUE(click("Cancel"));
    EXPECT_FALSE(state->story_setup);
    // Cancelling goes back to the start screen rather than to an empty workspace.
    EXPECT_TRUE(state->start_screen);
}

TEST_F(WizardTest, CreateStoryBuildsTheStoryWithItsFirstCharacter) {
    app::StorySetup setup;
    // Every text field is padded with spaces, so the expected values show that Create story trims
    // each one.
    setup.title = "  Harbour Lights ";
    setup.notes = " a premise ";
    setup.visual_style = " soft ink ";
    setup.first_character_name = " Mara ";
    setup.first_character_concept = " red scarf ";
    // Preset 2 is the third canvas row, Tapas, which gives the 940 × 8000 chapter checked below.
    setup.canvas_preset = 2;
    setup.step = 2;
    open_wizard(setup);
    // Recorded so the last check can show that creating the story raises the generation by exactly
    // one.
    const std::uint64_t generation = state->story_generation;
    ASSERT_TRUE(click("Create story"));
    EXPECT_FALSE(state->story_setup);
    EXPECT_FALSE(state->start_screen);
    EXPECT_EQ(state->story.title, "Harbour Lights");
    EXPECT_EQ(state->story.synopsis, "a premise");
    EXPECT_EQ(state->story.visual_style, "soft ink");
    ASSERT_EQ(state->story.chapters.size(), 1u);
    EXPECT_EQ(state->story.chapters.front().width, 940u);
    EXPECT_EQ(state->story.chapters.front().height, 8000u);
    EXPECT_TRUE(state->story.chapters.front().panels.empty());
    ASSERT_FALSE(state->story.assets.empty());
    const model::Asset& character = state->story.assets.back();
    EXPECT_EQ(character.name, "Mara");
    EXPECT_EQ(character.character.tagline, "red scarf");
    EXPECT_EQ(character.width, 0u);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Characters);
    EXPECT_EQ(state->selected_asset, character.id);
    EXPECT_EQ(state->status, "Story created");
    EXPECT_TRUE(state->dirty);
    // A story that was just created has no path yet and counts as unsaved.
    EXPECT_FALSE(state->story_path);
    EXPECT_EQ(state->story_generation, generation + 1);
}

TEST_F(WizardTest, StartBlankKeepsOnlyTheNameAndCanvas) {
    app::StorySetup setup;
    // A title of only spaces falls back to "Untitled story"; preset 7 is outside the three rows
    // shown, yet the chapter still comes out 940 wide, and the style and character name are
    // dropped.
    setup.title = "   ";
    setup.visual_style = "soft ink";
    setup.first_character_name = "Mara";
    setup.canvas_preset = 7;
    open_wizard(setup);
    ASSERT_TRUE(click("Start blank"));
    EXPECT_EQ(state->story.title, "Untitled story");
    EXPECT_EQ(state->story.visual_style, "");
    EXPECT_EQ(state->story.chapters.front().width, 940u);
    EXPECT_TRUE(state->story.chapters.front().panels.empty());
    for (const model::Asset& asset : state->story.assets) EXPECT_NE(asset.kind, model::AssetKind::Character);
    // With no character made, the library opens on Chapters instead of Characters.
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
}

TEST(WizardWidth, FollowsTheScreenWithinItsLimits) {
    // Worked numbers: a 200-point screen gets the 300 lower limit, 1400 gets the 520 upper limit,
    // and 500 falls in between and gives 436.
    EXPECT_EQ(app::story_setup_ui::wizard_width(200.0f), 300.0f);
    EXPECT_EQ(app::story_setup_ui::wizard_width(500.0f), 436.0f);
    EXPECT_EQ(app::story_setup_ui::wizard_width(1400.0f), 520.0f);
}

}  // namespace
