/*
 * Checks the context menu of a beat card in the script column. The fixture lays out one beat (id
 * 501), opens the menu with a right click on the card's header, and recognises it by its "Go to
 * beat" item. Most tests pick an item through the fixture's `click` and then read the state, the
 * undo stack or the ImGui clipboard. A helper finds the card's child windows by name, so right
 * clicks can be aimed at parts of the card that carry no text.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>
#include <string_view>

#include "app/context_ui/context_menu.hpp"
#include "app/history/history.hpp"
#include "app/script_ui/script_column_driver.hpp"
#include "characters/prompt_text.hpp"

namespace {

using test_support::shows_text;

// A beat card in the script column, its menu opened with a right click.
class BeatMenu : public script_test::ScriptColumnFrames {
protected:
    void SetUp() override {
        ScriptColumnFrames::SetUp();
        // The 400 here is where "Go to beat" later expects the view's top to land.
        beats({{400, 600}});
        zoom(0.5f);
        frames(2);
    }
    void open_menu() {
        // The header's "BEAT 01" label is where the menu is opened.
        ASSERT_TRUE(click("BEAT 01", GLFW_MOUSE_BUTTON_RIGHT));
        // The popup is only drawn in the frame after the click.
        frame();
        ASSERT_TRUE(shows_text("Go to beat"));
    }
    model::Panel& beat() { return chapter().panels[0]; }
};

TEST_F(BeatMenu, ItOpensOnTheCardWithItsItems) {
    open_menu();
    for (const char* item : {"Make bubbles…", "Copy prompt", "Spacing before beat…", "Remove beat"}) {
        EXPECT_TRUE(shows_text(item)) << item;
    }
    EXPECT_FALSE(state_->blank_menu.open) << "the card owns its menu";
}

// The window of the card's child area whose name holds `part` ("card", "fields").
ImRect card_window(std::string_view part) {
    // Only active windows count, so windows left over from earlier frames are ignored.
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (window->Active &&
            std::string_view(window->Name).find(fmt::format("/{}_", part)) != std::string_view::npos) {
            return window->Rect();
        }
    }
    // A zero rectangle is returned after the failure so that the test can carry on.
    ADD_FAILURE() << "no window " << part;
    return {};
}

// The whole card is one click area: a right click on any part of it opens the
// beat menu, never the blank-area menu. Only a text field keeps its text menu.
TEST_F(BeatMenu, ARightClickOnEveryPartOfTheCardOpensTheBeatMenu) {
    const auto centre_of = [](std::string_view text) {
        const auto found = test_support::find_text(text);
        EXPECT_TRUE(found) << text;
        // A missing text yields (0, 0) after the failed expectation, so the remaining cases still
        // run.
        return found ? found->centre() : ImVec2{};
    };
    const ImRect card = card_window("card");
    const ImRect fields = card_window("fields");
    const ImVec2 prompt_header = centre_of("AI prompt");
    // The "empty space" case sits 6 px above the fields window's bottom, which needs more than 40
    // px clear below the closed prompt header.
    ASSERT_GT(fields.Max.y, prompt_header.y + 40.0f) << "room below the closed section";
    const struct {
        const char* part;
        ImVec2 at;
        bool beat_menu;
    } cases[] = {
        {"the header's number", centre_of("BEAT 01"), true},
        {"the header's menu button", centre_of("···"), true},
        {"the header row beside them", {centre_of("BEAT 01").x + 60.0f, centre_of("BEAT 01").y}, true},
        {"the notes caption", centre_of("NOTES"), true},
        {"the prompt section's header", prompt_header, true},
        {"the empty space below it", {prompt_header.x, fields.Max.y - 6.0f}, true},
        {"the bottom margin", {card.GetCenter().x, card.Max.y - 4.0f}, true},
        {"the title field", centre_of("Title"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // Escape closes whatever menu the previous case opened, so each right click starts with no
        // menu open.
        test_support::tap_key(driver_, *state_, GLFW_KEY_ESCAPE);
        ASSERT_FALSE(shows_text("Go to beat"));
        test_support::click_at(driver_, *state_, c.at, GLFW_MOUSE_BUTTON_RIGHT);
        frame();
        EXPECT_EQ(shows_text("Go to beat"), c.beat_menu);
        EXPECT_EQ(state_->blank_menu.open, !c.beat_menu);
        // "Select all" belongs to the text field's own menu, so it must appear only where the beat
        // menu does not.
        EXPECT_EQ(shows_text("Select all"), !c.beat_menu) << "a text field's menu";
    }
}

TEST_F(BeatMenu, CopyPromptWithoutAPromptCopiesTheStoryStyleAlone) {
    state_->story.visual_style = "Ink wash, soft light";
    open_menu();
    ASSERT_TRUE(click("Copy prompt"));
    // An empty prompt leaves only the story's style in the copied text.
    EXPECT_EQ(std::string{ImGui::GetClipboardText()}, characters::with_visual_style("Ink wash, soft light", ""));
    EXPECT_TRUE(state_->status.empty());
}

TEST_F(BeatMenu, RemovingTheSelectedBeatClearsTheSelection) {
    // 501 is the one beat's id.
    state_->selected_beat = 501;
    const std::size_t steps = state_->undo.size();
    open_menu();
    ASSERT_TRUE(click("Remove beat"));
    EXPECT_TRUE(chapter().panels.empty());
    EXPECT_FALSE(state_->selected_beat);
    // Removal is a single undo step, which the undo below reverses.
    EXPECT_EQ(state_->undo.size(), steps + 1);
    EXPECT_TRUE(state_->dirty);
    app::history::undo(*state_);
    EXPECT_EQ(chapter().panels.size(), 1u);
}

TEST_F(BeatMenu, GoToBeatBringsItToTheTopAndAnchorsIt) {
    open_menu();
    ASSERT_TRUE(click("Go to beat"));
    EXPECT_EQ(state_->selected_beat, 501u);
    EXPECT_FLOAT_EQ(state_->canvas_view.top_y, 400.0f);
    ASSERT_TRUE(state_->beat_anchor);
    EXPECT_EQ(state_->beat_anchor->first, 501u);
    EXPECT_FALSE(state_->beat_anchor_request);
}

TEST_F(BeatMenu, MakeBubblesNeedsAScriptAndOpensTheDialogueSetup) {
    open_menu();
    click("Make bubbles…");
    // With a blank script the item does nothing.
    EXPECT_FALSE(state_->dialogue_setup) << "a blank script";

    beat().script = "Hello there.\n\nWho's asking?";
    ASSERT_FALSE(state_->story.bubble_presets.empty());
    state_->selected_preset = state_->story.bubble_presets.back().id;
    // Two frames let the new script show on the card before the menu is reopened.
    frames(2);
    open_menu();
    ASSERT_TRUE(click("Make bubbles…"));
    ASSERT_TRUE(state_->dialogue_setup);
    EXPECT_EQ(state_->dialogue_setup->beat_id, 501u);
    EXPECT_EQ(state_->dialogue_setup->preset_id, state_->story.bubble_presets.back().id);
    // The blank line splits the script into two passages.
    EXPECT_EQ(state_->dialogue_setup->passages.size(), 2u);
}

}  // namespace
