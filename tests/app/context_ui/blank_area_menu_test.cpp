/*
 * Checks the menu opened by a right click on empty space, and its text-editing variant over a text
 * field. The fixture loads the sample story past the start screen, and `empty_library_space`
 * serves as a point with no widget of its own. Tests switch tab, settings page, start screen or
 * dialog, right click, and read the menu's items from painted text. An item is treated as live
 * when its label is painted bright.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_fixture.hpp"
#include "model/sample_story.hpp"

namespace {

using app::LibraryTab;
using test_support::brightness;
using test_support::find_text;
using test_support::shows_text;

// A point in the library pane that the tests treat as lying over no widget with its own menu.
const ImVec2 empty_library_space{100.0f, 620.0f};

class BlankAreaMenu : public test_support::ScreenTest {
protected:
    BlankAreaMenu() {
        state->story = model::sample_story();
        state->start_screen = false;
        frames();
    }

    void right_click(ImVec2 at) { test_support::click_at(driver, *state, at, GLFW_MOUSE_BUTTON_RIGHT); }

    // Whether the open menu shows the item and whether it is live.
    bool item_enabled(std::string_view label) {
        const auto found = find_text(label);
        EXPECT_TRUE(found) << "no item " << label;
        // A brightness above 400 counts as live, while faded labels of disabled items fall below
        // it.
        return found && brightness(found->color) > 400;
    }
};

TEST_F(BlankAreaMenu, EachLibraryTabAddsItsOwnItems) {
    struct Case {
        LibraryTab tab;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {LibraryTab::Chapters, {"Paste image", "Import images…"}},
        {LibraryTab::Images, {"Paste image", "Import images…"}},
        {LibraryTab::Bubbles, {"New bubble preset"}},
        {LibraryTab::Characters, {"New character…"}},
        {LibraryTab::Locations, {"New location…", "Import images…"}},
        {LibraryTab::Groups, {"New group", "Add references…"}},
        {LibraryTab::Timeline, {"New chapter…"}},
    };
    for (const Case& c : cases) {
        state->library_tab = c.tab;
        frames();
        right_click(empty_library_space);
        // The tab is printed as a number to show which case failed.
        ASSERT_TRUE(state->blank_menu.open) << static_cast<int>(c.tab);
        // These items appear on every library tab in addition to the tab's own items.
        for (const char* common : {"Undo", "Redo", "Save", "Story style", "Settings"}) {
            EXPECT_TRUE(shows_text(common)) << common;
        }
        for (const std::string& item : c.items) EXPECT_TRUE(shows_text(item)) << item;
        test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);
        EXPECT_FALSE(state->blank_menu.open);
    }
}

TEST_F(BlankAreaMenu, ItemsAreDisabledAtTheStorysLimitsAndWithoutHistory) {
    // 4096 assets is treated as the story's limit, so both image items must be disabled; Undo is
    // disabled because nothing has been done yet.
    state->story.assets.resize(4096);
    right_click(empty_library_space);
    EXPECT_FALSE(item_enabled("Paste image"));
    EXPECT_FALSE(item_enabled("Import images…"));
    EXPECT_FALSE(item_enabled("Undo"));
    EXPECT_TRUE(item_enabled("Save"));
    EXPECT_TRUE(item_enabled("Story style"));
}

TEST_F(BlankAreaMenu, AnItemActsAndClosesTheMenu) {
    right_click(empty_library_space);
    ASSERT_TRUE(test_support::click_text(driver, *state, "Story style"));
    EXPECT_TRUE(state->style_window_open);
    EXPECT_FALSE(state->blank_menu.open);
}

TEST_F(BlankAreaMenu, TheStartScreenAndTheSettingsPageHaveShorterMenus) {
    state->settings_open = true;
    frames();
    right_click(empty_library_space);
    for (const char* item : {"Undo", "Redo", "Save", "Story style", "Settings"}) EXPECT_TRUE(shows_text(item)) << item;
    EXPECT_FALSE(shows_text("Paste image"));
    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);

    state->settings_open = false;
    state->start_screen = true;
    frames();
    right_click(empty_library_space);
    for (const char* item : {"New story…", "Open story…", "Settings"}) EXPECT_TRUE(shows_text(item)) << item;
    EXPECT_FALSE(shows_text("Undo"));
}

TEST_F(BlankAreaMenu, AWidgetWithAMenuOfItsOwnShowsOnlyThatMenu) {
    // The row in the library, not the chapter's name on the canvas shelf.
    std::optional<ImVec2> row;
    // The chapter's name is painted twice, so the owner prefix picks the library row over the
    // canvas shelf.
    for (const test_support::PaintedText& text : test_support::painted_texts()) {
        if (text.owner.starts_with("library") && text.text == "01 · The last train") {
            row = text.byte_rects.front().GetCenter();
        }
    }
    ASSERT_TRUE(row);
    right_click(*row);
    EXPECT_TRUE(shows_text("Open chapter"));
    EXPECT_FALSE(shows_text("Story style"));
    // The row's own menu replaces the blank-area menu entirely.
    EXPECT_FALSE(state->blank_menu.open);
}

TEST_F(BlankAreaMenu, NothingOpensOverEmptySpaceWhileADialogIsOpen) {
    // With a dialog open, a right click over empty space opens nothing.
    state->dialog = app::DialogKind::NewChapter;
    frames();
    right_click(empty_library_space);
    EXPECT_FALSE(state->blank_menu.open);
    EXPECT_FALSE(shows_text("Story style"));
}

TEST_F(BlankAreaMenu, OverATextFieldItKeepsTheSelectionAndCopiesIt) {
    state->library_tab = LibraryTab::Images;
    frames();
    const auto field = find_text("Search");
    ASSERT_TRUE(field);
    test_support::click_at(driver, *state, field->centre());
    driver.harness.type_text("rain tower");
    frames();
    // Ctrl+A selects the whole typed text, and the right click below must keep that selection.
    test_support::tap_key(driver, *state, GLFW_KEY_A, {.ctrl = true});
    // A different clipboard text first proves that Copy really replaced it.
    ImGui::SetClipboardText("before");

    right_click(field->centre());
    ASSERT_TRUE(state->blank_menu.open);
    EXPECT_EQ(state->blank_menu.mode, app::context_ui::BlankMenuMode::Text);
    EXPECT_TRUE(state->blank_menu.text_editable);
    ASSERT_TRUE(state->blank_menu.selection);
    // 10 is the length of "rain tower", so the full selection was kept.
    EXPECT_EQ(state->blank_menu.selection->end - state->blank_menu.selection->start, 10);
    for (const char* item : {"Cut", "Copy", "Paste", "Select all"}) EXPECT_TRUE(shows_text(item)) << item;

    ASSERT_TRUE(test_support::click_text(driver, *state, "Copy"));
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), "rain tower");
    // Copying leaves the field's text as it was.
    EXPECT_EQ(state->search_text, "rain tower");
}

TEST_F(BlankAreaMenu, PasteReplacesTheKeptSelection) {
    state->library_tab = LibraryTab::Images;
    frames();
    const auto field = find_text("Search");
    ASSERT_TRUE(field);
    test_support::click_at(driver, *state, field->centre());
    driver.harness.type_text("old");
    frames();
    test_support::tap_key(driver, *state, GLFW_KEY_A, {.ctrl = true});
    ImGui::SetClipboardText("new words");
    right_click(field->centre());
    ASSERT_TRUE(test_support::click_text(driver, *state, "Paste"));
    EXPECT_EQ(state->search_text, "new words");
    // The paste has been applied and no text command is left waiting.
    EXPECT_FALSE(state->pending_text_command);
}

// A field that was never clicked has no editing state yet; Paste makes it
// active first and adds the text at its end.
TEST_F(BlankAreaMenu, PasteFillsAFieldThatWasNeverClicked) {
    state->library_tab = LibraryTab::Images;
    state->search_text = "rain";
    frames();
    // The field is found by its text because it already holds "rain".
    const auto field = find_text("rain");
    ASSERT_TRUE(field);
    ImGui::SetClipboardText(" tower");
    right_click(field->centre());
    ASSERT_TRUE(test_support::click_text(driver, *state, "Paste"));
    // The extra frames let the field become active and take the pending paste.
    frames();
    EXPECT_EQ(state->search_text, "rain tower");
    EXPECT_FALSE(state->pending_text_command);
}

TEST_F(BlankAreaMenu, PasteWithAnEmptyClipboardSaysSo) {
    state->library_tab = LibraryTab::Images;
    frames();
    const auto field = find_text("Search");
    ASSERT_TRUE(field);
    // An empty clipboard turns Paste into a status message instead of an edit.
    ImGui::SetClipboardText("");
    right_click(field->centre());
    ASSERT_TRUE(test_support::click_text(driver, *state, "Paste"));
    EXPECT_EQ(state->status, "No text on the clipboard");
    EXPECT_FALSE(state->pending_text_command);
}

}  // namespace
