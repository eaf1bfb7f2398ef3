/*
 * Runs the dialogs through the full screen fixture. It covers the save-changes question that
 * interrupts a file request, and its place above other windows. It also covers the name dialogs
 * that create chapters and characters, and their limits. The tests edit the shared app state
 * directly, run frames, and then click, type or tap keys through the fixture's driver.
 */
#include "app/panels/dialogs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_fixture.hpp"
#include "app/story_file/file_requests.hpp"
#include "base/channel.hpp"

namespace {

using test_support::click_at;
using test_support::find_text;
using test_support::shows_text;
using test_support::window_open;

class SaveQuestionTest : public test_support::ScreenTest {
protected:
    // An edited story, and an Open request that has to ask first.
    void ask() {
        open_new_story();
        // A dirty story makes the Open request ask first. The request is then kept as pending
        // while the SaveChanges dialog shows.
        state->dirty = true;
        app::story_file::request_file_action(*state, app::story_file::OpenRequest{});
        ASSERT_EQ(state->dialog, app::DialogKind::SaveChanges);
        // One frame is run so the dialog's windows exist before the test looks for them.
        frames();
    }
};

TEST_F(SaveQuestionTest, ShowsItsThreeButtonsOverADimmedWindow) {
    ask();
    EXPECT_TRUE(window_open("inkvale_dialog"));
    // The backdrop window, named after the dialog, dims what lies beneath it.
    EXPECT_TRUE(window_open("##backdrop_inkvale_dialog"));
    for (const char* text : {"Save your story?", "This story has unsaved changes. Save them before continuing.",
                             "Save & continue", "Discard", "Cancel"}) {
        EXPECT_TRUE(shows_text(text)) << text;
    }
}

TEST_F(SaveQuestionTest, NeitherTheBackdropNorEscapeClosesIt) {
    ask();
    // The point clicked lies on the backdrop, away from the dialog.
    click_at(driver, *state, {20.0f, 300.0f});
    EXPECT_EQ(state->dialog, app::DialogKind::SaveChanges);
    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);
    EXPECT_EQ(state->dialog, app::DialogKind::SaveChanges);
    // The pending request also survives the click and the Escape.
    EXPECT_TRUE(state->pending_file_request);
}

TEST_F(SaveQuestionTest, CancelDropsTheRequest) {
    ask();
    ASSERT_TRUE(click("Cancel"));
    EXPECT_FALSE(state->dialog);
    EXPECT_FALSE(state->pending_file_request);
    // Cancel leaves the edits unsaved, so the story stays dirty.
    EXPECT_TRUE(state->dirty);
}

// Discard carries the request out; an open dialog that is cancelled keeps the story.
TEST_F(SaveQuestionTest, DiscardCarriesOutTheRequest) {
    ask();
    const std::string title = state->story.title;
    ASSERT_TRUE(click("Discard"));
    EXPECT_FALSE(state->dialog);
    EXPECT_FALSE(state->pending_file_request);
    // The story is unchanged because the Open request was carried out without a file being chosen.
    EXPECT_EQ(state->story.title, title);
    EXPECT_TRUE(state->dirty);
}

TEST_F(SaveQuestionTest, ButtonsAreDisabledWhileAJobRuns) {
    ask();
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    // A background job is set as running by storing the channel's receiver in the state.
    state->background_job = std::move(receiver);
    frames();
    // The click lands on Cancel, but the disabled button does nothing, so the dialog stays open.
    ASSERT_TRUE(click("Cancel"));
    EXPECT_EQ(state->dialog, app::DialogKind::SaveChanges);
}

// The error notice stays above the question and takes clicks there.
TEST_F(SaveQuestionTest, ErrorNoticeIsClickableAboveIt) {
    ask();
    state->error_message = "Could not open the story: The file is damaged";
    frames();
    EXPECT_TRUE(shows_text("Something needs attention"));
    EXPECT_TRUE(shows_text("Could not open the story: The file is damaged"));
    // Clicking Got it clears the error while the question stays open underneath.
    ASSERT_TRUE(click("Got it"));
    EXPECT_FALSE(state->error_message);
    EXPECT_EQ(state->dialog, app::DialogKind::SaveChanges);
    frames();
    // After the next frame the notice's window is gone.
    EXPECT_FALSE(window_open("Something needs attention"));
}

// A close request while the snippet picker shows its folder menu: the
// question comes above the picker, its backdrop and the menu, takes the
// clicks there and Escape closes nothing beneath it.
TEST_F(SaveQuestionTest, AskedWhileTheSnippetPickerIsOpenItLiesAboveEverything) {
    open_new_story();
    state->dirty = true;
    frames();
    // G opens the snippet editor, and clicking its folder button then opens a popup menu.
    test_support::tap_key(driver, *state, GLFW_KEY_G);
    ASSERT_TRUE(state->snippet_editor);
    frames();
    ASSERT_TRUE(click("All backgrounds"));
    ASSERT_GT(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0) << "the folder menu is open";

    // A window close request from the platform asks the save question, because the story is dirty.
    driver.harness.pending_input().close_requested = true;
    frames();
    ASSERT_EQ(state->dialog, app::DialogKind::SaveChanges);
    const std::vector<std::string> order = test_support::open_windows();  // bottom to top
    // Gives a window's position in the bottom-to-top order. A larger value means the window lies
    // higher.
    const auto at = [&](std::string_view name) { return std::ranges::find(order, name) - order.begin(); };
    ASSERT_TRUE(window_open("snippet_picker"));
    EXPECT_EQ(order.back(), "inkvale_dialog");
    // The dialog's backdrop must lie above the picker and above every open popup, so that none of
    // them can take clicks.
    EXPECT_GT(at("##backdrop_inkvale_dialog"), at("snippet_picker"));
    for (const ImGuiPopupData& popup : ImGui::GetCurrentContext()->OpenPopupStack) {
        if (popup.Window != nullptr) {
            EXPECT_GT(at("##backdrop_inkvale_dialog"), at(popup.Window->Name));
        }
    }
    const auto title = find_text("Save your story?");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->owner, "inkvale_dialog");

    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);
    // Escape does not close the snippet editor beneath the question.
    EXPECT_TRUE(state->snippet_editor) << "Escape belongs to the topmost modal, the question";
    ASSERT_TRUE(click("Cancel"));
    EXPECT_FALSE(state->dialog);
    EXPECT_TRUE(state->snippet_editor) << "the question's own Cancel took the click";
}

class NameDialogTest : public test_support::ScreenTest {
protected:
    // Starts a fresh story each time, so every call begins from one chapter and no characters.
    void open_dialog(app::DialogKind kind, std::string name) {
        open_new_story();
        state->dialog = kind;
        state->dialog_name = std::move(name);
        frames();
    }
};

TEST_F(NameDialogTest, NewChapterIsBuiltOnTheChosenCanvasWithItsOpeningBeat) {
    open_dialog(app::DialogKind::NewChapter, "  Chapter 02 ");
    // Clicks the canvas option by its label, which selects canvas index 1.
    ASSERT_TRUE(click("WEBTOON   ·   800 × 6400"));
    EXPECT_EQ(state->new_chapter_canvas, 1u);
    const std::uint64_t next_id = state->story.next_id;
    ASSERT_TRUE(click("Create"));
    ASSERT_EQ(state->story.chapters.size(), 2u);
    const model::Chapter& chapter = state->story.chapters.back();
    // The name is trimmed of the spaces around it.
    EXPECT_EQ(chapter.name, "Chapter 02");
    EXPECT_EQ(chapter.id, next_id);
    EXPECT_EQ(chapter.width, 800u);
    EXPECT_EQ(chapter.height, 6400u);
    ASSERT_EQ(chapter.panels.size(), 1u);
    EXPECT_EQ(chapter.panels.front().title, "The opening");
    EXPECT_EQ(chapter.panels.front().y, 120.0f);
    EXPECT_EQ(chapter.panels.front().height, 1400.0f);
    // The chapter takes next_id, and the counter moves on by two.
    EXPECT_EQ(state->story.next_id, next_id + 2);
    EXPECT_EQ(state->active_chapter, 1u);
    EXPECT_FALSE(state->dialog);
    EXPECT_TRUE(state->dirty);
    // Creating the chapter is recorded as a single undo step.
    EXPECT_EQ(state->undo.size(), 1u);

    // The canvas chosen last is offered again.
    open_dialog(app::DialogKind::NewChapter, "Chapter 03");
    // new_chapter_canvas is kept on the state, so the next dialog offers canvas 1 again.
    EXPECT_EQ(state->new_chapter_canvas, 1u);
}

TEST_F(NameDialogTest, NewCharacterIsSelectedOnTheCharactersTab) {
    open_dialog(app::DialogKind::NewCharacter, "Mara");
    state->character_scene = "at the station";
    ASSERT_TRUE(click("Create"));
    ASSERT_FALSE(state->story.assets.empty());
    const model::Asset& character = state->story.assets.back();
    EXPECT_EQ(character.name, "Mara");
    EXPECT_EQ(character.kind, model::AssetKind::Character);
    EXPECT_EQ(state->selected_asset, character.id);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Characters);
    // Creating the character clears the scene text typed for it.
    EXPECT_EQ(state->character_scene, "");
}

TEST_F(NameDialogTest, BlankNameKeepsCreateDisabled) {
    open_dialog(app::DialogKind::NewCharacter, "   ");
    // The click finds the disabled Create button, but the dialog stays open.
    ASSERT_TRUE(click("Create"));
    EXPECT_EQ(state->dialog, app::DialogKind::NewCharacter);
    ASSERT_TRUE(click("Cancel"));
    EXPECT_FALSE(state->dialog);
    // Nothing was created, so no undo step was recorded.
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(NameDialogTest, EnterInTheNameFieldCreatesAsCreateDoes) {
    const struct {
        app::DialogKind kind;
        const char* typed;
        std::size_t chapters;
        std::size_t characters;
    } cases[] = {
        {app::DialogKind::NewCharacter, "Mara", 1, 1},
        {app::DialogKind::NewChapter, "Harbour", 2, 0},
        {app::DialogKind::NewCharacter, "   ", 1, 0},  // a blank name makes nothing and keeps the dialog
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open_dialog(c.kind, "");
        // Typing goes into the name field, which is empty because the dialog opened with an empty
        // name. The two frames let the field take the typed text before Enter.
        driver.harness.type_text(c.typed);
        frames(2);
        test_support::tap_key(driver, *state, GLFW_KEY_ENTER);
        const auto characters =
            std::ranges::count(state->story.assets, model::AssetKind::Character, &model::Asset::kind);
        EXPECT_EQ(state->story.chapters.size(), c.chapters);
        EXPECT_EQ(static_cast<std::size_t>(characters), c.characters);
        // A fresh story has one chapter and no characters. A sum above 1 therefore means that
        // Enter created something, and the dialog should be closed.
        const bool made = c.chapters + c.characters > 1;
        EXPECT_EQ(state->dialog.has_value(), !made);
        if (made) {
            const std::string& name =
                c.characters > 0 ? state->story.assets.back().name : state->story.chapters.back().name;
            EXPECT_EQ(name, c.typed);
        }
        // Closing the dialog by hand keeps a dialog the blank case left open from being carried
        // into the next case.
        state->dialog.reset();
    }
}

// The name dialog refuses to add past the story's limits, like the menus do.
TEST_F(NameDialogTest, CreateIsDisabledAtTheStoryLimits) {
    open_new_story();
    // The chapters are filled to 1000 by copying the first chapter, and the assets are later
    // filled to 4096. At these counts Create must add nothing and must show the limit message.
    state->story.chapters.resize(1000, state->story.chapters.front());
    state->dialog = app::DialogKind::NewChapter;
    state->dialog_name = "Chapter 1001";
    frames();
    ASSERT_TRUE(click("Create"));
    EXPECT_EQ(state->story.chapters.size(), 1000u);
    EXPECT_TRUE(shows_text("This story has reached its chapter limit"));

    state->story.assets.resize(4096);
    state->dialog = app::DialogKind::NewCharacter;
    state->dialog_name = "Mara";
    frames();
    ASSERT_TRUE(click("Create"));
    EXPECT_EQ(state->story.assets.size(), 4096u);
    EXPECT_TRUE(shows_text("This story has reached its asset limit"));
}

}  // namespace
