/*
 * Covers the + New menu in the top bar and the chapter naming rule behind it. next_chapter_name is
 * checked directly on bare stories. The other tests use the ScreenTest fixture: they open a new
 * story, click + New and then one entry, and check the resulting dialog, tab or new record.
 * open_new_menu runs the frames needed between opening the story, clicking + New and letting the
 * menu paint.
 */
#include "app/panels/top_bar_menus.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "app/panels/name_dialogs.hpp"
#include "app/screen_fixture.hpp"

namespace {

using test_support::brightness;
using test_support::find_text;
using test_support::shows_text;

// The name numbers the chapter after the current count, zero-padded to two digits: 0 chapters give
// Chapter 01, 9 give Chapter 10, and 999 give Chapter 1000.
TEST(NextChapterName, HasAtLeastTwoDigits) {
    struct Case {
        std::size_t chapters;
        const char* name;
    };
    for (const Case c : std::vector<Case>{{0, "Chapter 01"}, {3, "Chapter 04"}, {9, "Chapter 10"},
                                          {99, "Chapter 100"}, {999, "Chapter 1000"}}) {
        model::Story story;
        story.chapters.resize(c.chapters);
        EXPECT_EQ(app::panels::next_chapter_name(story), c.name) << c.chapters;
    }
}

class NewMenuTest : public test_support::ScreenTest {
protected:
    void open_new_menu() {
        open_new_story();
        frames();
        ASSERT_TRUE(click("+ New"));
        frames();
    }
};

// Nine copies of the first chapter make the next name Chapter 10. The frame after the click paints
// the dialog's title and its canvas summary line.
TEST_F(NewMenuTest, ChapterOpensTheNameDialogWithTheNextName) {
    open_new_story();
    state->story.chapters.resize(9, state->story.chapters.front());
    frames();
    ASSERT_TRUE(click("+ New"));
    frames();
    ASSERT_TRUE(click("Chapter"));
    EXPECT_EQ(state->dialog, app::DialogKind::NewChapter);
    EXPECT_EQ(state->dialog_name, "Chapter 10");
    frames();
    EXPECT_TRUE(test_support::window_open("inkvale_dialog"));
    EXPECT_TRUE(shows_text("New chapter"));
    EXPECT_TRUE(shows_text("WEBTOON 2×   ·   1600 × 9600"));
}

// dialog_name holds leftover text before the menu opens, so the check shows that Character clears
// it instead of reusing it.
TEST_F(NewMenuTest, CharacterOpensAnEmptyNameDialog) {
    state->dialog_name = "left over";
    open_new_menu();
    ASSERT_TRUE(click("Character"));
    EXPECT_EQ(state->dialog, app::DialogKind::NewCharacter);
    EXPECT_EQ(state->dialog_name, "");
}

// A location dialog with no location id is for a new location rather than a rename.
TEST_F(NewMenuTest, LocationOpensANewLocationOnTheLocationsTab) {
    open_new_menu();
    ASSERT_TRUE(click("Location"));
    EXPECT_EQ(state->library_tab, app::LibraryTab::Locations);
    ASSERT_TRUE(state->location_name_dialog);
    EXPECT_FALSE(state->location_name_dialog->location);
    EXPECT_EQ(state->location_name_dialog->name, "");
}

// Group and Bubble preset each add a record, select or open it and push one undo step, so the two
// clicks leave two undo entries.
TEST_F(NewMenuTest, GroupAndBubblePresetAreAddedWithAnUndoStep) {
    open_new_menu();
    const std::size_t presets = state->story.bubble_presets.size();
    ASSERT_TRUE(click("Group"));
    ASSERT_EQ(state->story.groups.size(), 1u);
    EXPECT_EQ(state->open_group, state->story.groups.front().id);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Groups);
    frames();
    ASSERT_TRUE(click("+ New"));
    frames();
    ASSERT_TRUE(click("Bubble preset"));
    ASSERT_EQ(state->story.bubble_presets.size(), presets + 1);
    EXPECT_EQ(state->story.bubble_presets.back().name, "New bubble");
    EXPECT_EQ(state->selected_preset, state->story.bubble_presets.back().id);
    EXPECT_EQ(state->undo.size(), 2u);
    EXPECT_TRUE(state->dirty);
}

// At the story's limits the entries that would add past them are disabled and say why.
TEST_F(NewMenuTest, ChapterAndCharacterAreDisabledAtTheStoryLimits) {
    // 1000 chapters and 4096 assets put the story at the limits this test expects. The disabled
    // Chapter entry is painted darker than the enabled Location entry, and clicking it opens
    // nothing. Character is checked against the asset limit the same way.
    open_new_story();
    state->story.chapters.resize(1000, state->story.chapters.front());
    state->story.assets.resize(4096);
    frames();
    ASSERT_TRUE(click("+ New"));
    frames();
    const auto chapter = find_text("Chapter");
    const auto location = find_text("Location");
    ASSERT_TRUE(chapter && location);
    EXPECT_LT(brightness(chapter->color), brightness(location->color));
    ASSERT_TRUE(click("Chapter"));
    EXPECT_FALSE(state->dialog);
    // The pointer is moved back onto Chapter and a frame runs so that its tooltip is painted.
    driver.harness.move_pointer(find_text("Chapter")->centre());
    frames();
    EXPECT_TRUE(shows_text("This story has reached its chapter limit"));
    ASSERT_TRUE(click("Character"));
    EXPECT_FALSE(state->dialog);
    EXPECT_TRUE(shows_text("This story has reached its asset limit"));
}

}  // namespace
