/*
 * Opens the File menu and reads back what the top bar painted on the start screen, on the settings
 * page and over a story. Entries count as live or faded by their colour's brightness, and clicks
 * are judged by what they change in the shared state. Further tests check title_box_width against
 * fixed widths, cut a long title on a 400-point-wide screen, and follow the unsaved mark and the
 * Copy style button.
 */
#include "app/panels/top_bar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/panels/painted_text_probe.hpp"
#include "app/screen_fixture.hpp"

namespace {

using test_support::brightness;
using test_support::find_text;
using test_support::shows_text;

// Each constant is an entry's whole label as painted, spacing and shortcut included, so a change
// to a menu label has to be made here as well.
constexpr const char* new_story_entry = "New story          Ctrl+N";
constexpr const char* open_story_entry = "Open story         Ctrl+O";
constexpr const char* recover_entry = "Recover previous work…";
constexpr const char* save_entry = "Save                    Ctrl+S";
constexpr const char* save_as_entry = "Save as…    Ctrl+Shift+S";
constexpr const char* settings_entry = "Settings          Ctrl+,";

class TopBarTest : public test_support::ScreenTest {
protected:
    void open_file_menu() {
        // The first frame lays the bar out so the click can find File; the second draws the menu
        // it opened.
        frames();
        ASSERT_TRUE(click("File"));
        frames();
    }

    // Whether an entry of the open menu is drawn live (not faded).
    bool entry_enabled(const char* entry) {
        const auto found = find_text(entry);
        // Reporting an absent entry here keeps a missing label from passing as a disabled one.
        EXPECT_TRUE(found) << entry;
        // Live means a brightness above 420 (3 × 140); faded entries fall below it.
        return found && brightness(found->color) > 3 * 140;
    }
};

TEST_F(TopBarTest, FileMenuOnTheStartScreenHasEveryEntryButTheSavesLive) {
    open_file_menu();
    EXPECT_TRUE(shows_text("Inkvale"));
    // The start screen's own "+ New story" is not the bar's "+ New" menu.
    EXPECT_FALSE(test_support::painted("+ New", "top"));
    for (const char* entry : {new_story_entry, open_story_entry, recover_entry, settings_entry}) {
        EXPECT_TRUE(entry_enabled(entry)) << entry;
    }
    EXPECT_FALSE(entry_enabled(save_entry));
    EXPECT_FALSE(entry_enabled(save_as_entry));
    EXPECT_FALSE(shows_text("Export"));

    // A disabled entry does nothing and leaves the menu open.
    ASSERT_TRUE(click(save_entry));
    // A live Save would have started a background job.
    EXPECT_FALSE(state->background_job);
    EXPECT_TRUE(shows_text(settings_entry));
    ASSERT_TRUE(click(settings_entry));
    EXPECT_TRUE(state->settings_open);
    frames();
    // The settings click already set the flag; this extra frame is what shows the menu has closed.
    EXPECT_FALSE(shows_text(new_story_entry)) << "a click closes the menu";
}

TEST_F(TopBarTest, FileMenuOnTheSettingsPageHasLiveSaves) {
    open_new_story();
    state->settings_open = true;
    open_file_menu();
    EXPECT_TRUE(shows_text("Inkvale"));
    EXPECT_FALSE(test_support::painted("+ New", "top"));
    EXPECT_TRUE(entry_enabled(save_entry));
    EXPECT_TRUE(entry_enabled(save_as_entry));
}

TEST_F(TopBarTest, StoryShowsNewMenuTitleAndActions) {
    open_new_story();
    state->story.title = "The long rain";
    open_file_menu();
    EXPECT_TRUE(entry_enabled(save_entry));
    EXPECT_TRUE(shows_text("+ New"));
    EXPECT_TRUE(shows_text("The long rain"));
    for (const char* action : {"Export", "Save", "Copy style", "Style"}) EXPECT_TRUE(shows_text(action)) << action;
    EXPECT_FALSE(shows_text("Inkvale"));

    ASSERT_TRUE(click(new_story_entry));
    EXPECT_TRUE(state->story_setup) << "a clean story goes straight to the wizard";
}

TEST(TitleBoxWidth, LeavesRoomForTheActionsWithinItsLimits) {
    struct Case {
        float remaining;
        float width;
    };
    // The five widths agree with remaining − 348 held between 80 and 400: 600 gives 252, 428 just
    // meets the floor of 80 and 748 just meets the cap of 400.
    for (const Case c : std::vector<Case>{{300.0f, 80.0f}, {428.0f, 80.0f}, {600.0f, 252.0f}, {748.0f, 400.0f},
                                          {3000.0f, 400.0f}}) {
        EXPECT_EQ(app::panels::title_box_width(c.remaining), c.width) << c.remaining;
    }
}

class NarrowTopBarTest : public test_support::ScreenTest {
protected:
    // A 400 × 600 screen leaves the title little room, so its box falls to the 80-point floor.
    NarrowTopBarTest() : ScreenTest({400.0f, 600.0f}) {}
};

TEST_F(NarrowTopBarTest, LongTitleIsCutWithAnEllipsisInItsBox) {
    open_new_story();
    state->story.title = "A story whose title goes on for much longer than any bar could hold";
    frames();
    const auto title = find_text("A story");
    ASSERT_TRUE(title);
    EXPECT_TRUE(shows_text("…"));
    // The cut title with its ellipsis must fit within that 80-point box.
    EXPECT_LE(title->rect.GetWidth(), 80.0f);
}

TEST_F(TopBarTest, DirtyMarkShowsWithItsHoverTextUntilTheStoryIsClean) {
    open_new_story();
    frames();
    EXPECT_FALSE(shows_text("•"));
    state->dirty = true;
    frames();
    const auto mark = find_text("•");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->color, IM_COL32(122, 184, 245, 255));
    // Hovering over the mark's centre is what brings up its hover text on the next frame.
    driver.harness.move_pointer(mark->centre());
    frames();
    EXPECT_TRUE(shows_text("Unsaved changes"));
    state->dirty = false;
    frames();
    EXPECT_FALSE(shows_text("•"));
}

TEST_F(TopBarTest, CopyStyleCopiesTheStyleAsStoredOrOpensTheStyleWindow) {
    open_new_story();
    // A style of only spaces counts as none: the click opens the style window and sets no status.
    state->story.visual_style = "   ";
    frames();
    ASSERT_TRUE(click("Copy style"));
    EXPECT_TRUE(state->style_window_open);
    EXPECT_EQ(state->status, "");

    state->style_window_open = false;
    state->story.visual_style = "  ink wash  ";
    frames();
    ASSERT_TRUE(click("Copy style"));
    EXPECT_FALSE(state->style_window_open);
    EXPECT_EQ(state->status, "Style copied");
    // The clipboard gets the style as stored, surrounding spaces included.
    EXPECT_STREQ(ImGui::GetClipboardText(), "  ink wash  ");
}

}  // namespace
