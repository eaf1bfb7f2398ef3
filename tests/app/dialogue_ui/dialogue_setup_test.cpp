/*
 * Tests the dialogue setup window, which splits a beat's script into passages and creates one
 * bubble layer for each ticked passage that has words. counted_passages and create_button_label
 * are checked on their own. The DialogueSetupWindow fixture gives the canvas one beat with id 700.
 * open() sets its script, calls open_dialogue_setup and runs three frames so the window is drawn.
 * Tests then click labels and tick boxes and type through the driver's harness. They read
 * state_->dialogue_setup, which holds the passages, the preset and the refusal text and is cleared
 * once bubbles are created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/canvas/canvas_driver.hpp"
#include "app/dialogue_ui/open_dialogue_setup.hpp"
#include "app/dialogue_ui/passage_count.hpp"
#include "app/history/history.hpp"
#include "app/widget_probe.hpp"

namespace {

using dialogue::DialoguePassage;
using test_support::find_text;
using test_support::shows_text;

TEST(PassageCount, CountsTickedPassagesWithWordsAndNamesTheButton) {
    struct Case {
        std::vector<DialoguePassage> passages;
        const char* label;
    };
    // A passage counts only when it is ticked and holds a character other than spaces, tabs or
    // line breaks, and the label says "bubble" only for exactly one.
    const std::vector<Case> cases{
        {{{"One", true}, {"Two", true}, {"Three", true}}, "Create 3 bubbles"},
        {{{"One", true}, {"Two", false}, {"Three", false}}, "Create 1 bubble"},
        {{{"One", false}, {"   \n\t", true}, {"", true}}, "Create 0 bubbles"},
        {{}, "Create 0 bubbles"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::dialogue_ui::create_button_label(app::dialogue_ui::counted_passages(c.passages)), c.label);
    }
}

// The canvas with one beat whose script the setup splits.
class DialogueSetupWindow : public canvas_test::CanvasFrames {
protected:
    void SetUp() override {
        CanvasFrames::SetUp();
        chapter().panels.resize(1);
        beat().id = 700;
        // The beat spans chapter rows 400 to 1800.
        beat().y = 400.0f;
        beat().height = 1400.0f;
    }
    model::Panel& beat() { return chapter().panels[0]; }

    void open(std::string script) {
        beat().script = std::move(script);
        app::dialogue_ui::open_dialogue_setup(*state_, beat().id);
        // Three frames let the new window appear and lay out its passage list.
        frames(3);
    }
    bool click(std::string_view text) { return test_support::click_text(driver_, *state_, text); }
    std::vector<DialoguePassage>& passages() { return state_->dialogue_setup->passages; }
    // Ticks or unticks a passage by its number.
    void toggle(std::string_view number) {
        const auto label = find_text(number);
        ASSERT_TRUE(label) << number;
        // The tick box sits left of the number, so the click lands 12 pixels left of the label's
        // left edge.
        test_support::click_at(driver_, *state_, {label->rect.Min.x - 12.0f, label->centre().y});
        frames(2);
    }
};

TEST_F(DialogueSetupWindow, BlankAndSpaceOnlyLinesSplitThePassages) {
    // Lines holding only spaces split passages just as empty lines do, which gives three passages
    // here.
    open("  MIRA: Wait!\nPlease.\n\nThe train leaves.\n   \nGone.");
    ASSERT_TRUE(state_->dialogue_setup);
    ASSERT_EQ(passages().size(), 3u);
    EXPECT_EQ(passages()[0].text, "  MIRA: Wait!\nPlease.") << "leading spaces and inner line breaks stay";
    EXPECT_EQ(passages()[1].text, "The train leaves.");
    EXPECT_EQ(passages()[2].text, "Gone.");
    EXPECT_TRUE(shows_text("Make bubbles"));
    // Passages are numbered with two digits, starting at 01.
    for (const char* number : {"01", "02", "03"}) EXPECT_TRUE(shows_text(number)) << number;
    EXPECT_TRUE(shows_text("Create 3 bubbles"));
    EXPECT_TRUE(shows_text("Webtoon Classic")) << "the story's first preset";
}

TEST_F(DialogueSetupWindow, TheButtonCountsTickedPassagesWithWordsAndIsDisabledWithNone) {
    open("One\n\nTwo\n\nThree");
    toggle("02");
    toggle("03");
    EXPECT_FALSE(passages()[1].include);
    EXPECT_TRUE(shows_text("Create 1 bubble"));

    // The text is changed directly, and the next frames count the passage as empty.
    passages()[0].text = "   ";  // ticked, but only spaces
    frames(2);
    EXPECT_TRUE(shows_text("Create 0 bubbles"));
    const std::size_t layers = chapter().layers.size();
    ASSERT_TRUE(click("Create 0 bubbles"));
    EXPECT_EQ(chapter().layers.size(), layers);
    ASSERT_TRUE(state_->dialogue_setup);
    // With the button disabled, the click never reaches creation, so no refusal is set.
    EXPECT_FALSE(state_->dialogue_setup->error) << "disabled: the model was not asked";
}

TEST_F(DialogueSetupWindow, AddBubbleStopsAtTheMostPassagesAndPutsTheCursorInTheNewOne) {
    open("One");
    // 255 passages plus the one the button adds make 256, the most it allows.
    passages().resize(255, DialoguePassage{"Words", true});
    frames(2);
    ASSERT_TRUE(click("+ Bubble"));
    ASSERT_EQ(passages().size(), 256u);
    EXPECT_TRUE(shows_text("256")) << "the list scrolled to the new passage";
    frames(2);  // the focus reaches the field a frame after it was asked for
    driver_.harness.type_text("Last");
    frames(2);
    EXPECT_EQ(passages().back().text, "Last");
    EXPECT_TRUE(shows_text("Create 256 bubbles"));

    ASSERT_TRUE(click("+ Bubble"));
    // At 256 passages the button is disabled, so the click adds nothing.
    EXPECT_EQ(passages().size(), 256u) << "disabled at the limit";
}

TEST_F(DialogueSetupWindow, ChoosingAPresetAndEditingClearTheRefusal) {
    open("One");
    // A refusal is set by hand here, and both picking a preset and editing a passage must clear
    // it.
    state_->dialogue_setup->error = "Include at least one passage with text";
    frames(2);
    EXPECT_TRUE(shows_text("Include at least one passage with text"));
    ASSERT_TRUE(click("Webtoon Classic"));
    ASSERT_TRUE(click("Casual"));
    // Casual is the story's third preset.
    EXPECT_EQ(state_->dialogue_setup->preset_id, state_->story.bubble_presets[2].id);
    EXPECT_FALSE(shows_text("Include at least one passage with text"));

    state_->dialogue_setup->error = "Include at least one passage with text";
    ASSERT_TRUE(click("One"));  // the cursor goes where the click was, inside the word
    // End moves the cursor past "One" before typing.
    driver_.harness.press_key(GLFW_KEY_END);
    driver_.harness.release_key(GLFW_KEY_END);
    frames(2);
    driver_.harness.type_text("!");
    frames(2);
    EXPECT_EQ(passages()[0].text, "One!");
    EXPECT_FALSE(state_->dialogue_setup->error);
}

TEST_F(DialogueSetupWindow, ADeletedPresetAsksForAnother) {
    open("One");
    // An id that matches no preset shows "Choose preset" and disables creation.
    state_->dialogue_setup->preset_id = 99'999;
    frames(2);
    EXPECT_TRUE(shows_text("Choose preset"));
    ASSERT_TRUE(click("Create 1 bubble"));
    ASSERT_TRUE(state_->dialogue_setup);
    EXPECT_FALSE(state_->dialogue_setup->error) << "disabled: the model was not asked";
}

TEST_F(DialogueSetupWindow, CreateLettersThePassagesInOneUndoStep) {
    open("One\n\nTwo\n\nThree");
    const std::size_t layers = chapter().layers.size();
    const std::size_t steps = state_->undo.size();
    ASSERT_TRUE(click("Create 3 bubbles"));
    EXPECT_FALSE(state_->dialogue_setup);
    ASSERT_EQ(chapter().layers.size(), layers + 3);
    // The first new layer, at the old layer count, becomes the selection, and the beat and the
    // Move tool are selected with it.
    EXPECT_EQ(state_->selected_layer, chapter().layers[layers].id);
    EXPECT_EQ(state_->selected_beat, 700u);
    EXPECT_EQ(state_->active_tool, app::canvas::CanvasTool::Move);
    EXPECT_EQ(state_->status, "3 bubbles created");
    EXPECT_EQ(state_->undo.size(), steps + 1);
    // A single undo removes all three bubbles.
    app::history::undo(*state_);
    EXPECT_EQ(chapter().layers.size(), layers);
}

TEST_F(DialogueSetupWindow, ARefusalStaysInTheWindowInRed) {
    // The beat starts at 400 and is 20 tall, so it ends at 420, the chapter's bottom; creation is
    // refused and the window stays open.
    chapter().height = 420;  // no room below the beat for a bubble
    beat().height = 20.0f;
    open("One");
    ASSERT_TRUE(click("Create 1 bubble"));
    ASSERT_TRUE(state_->dialogue_setup);
    ASSERT_TRUE(state_->dialogue_setup->error);
    const auto refusal = find_text(*state_->dialogue_setup->error);
    ASSERT_TRUE(refusal);
    // Refusals are drawn in light red.
    EXPECT_EQ(refusal->color, IM_COL32(255, 128, 128, 255));
}

// A beat's script may hold a passage longer than the field takes: one
// Backspace deletes one character and the rest of the passage stays, typing
// is refused since it would grow it.
TEST_F(DialogueSetupWindow, APassageOverTheFieldsLimitLosesOnlyTheDeletedCharacter) {
    std::string script;
    while (script.size() < 20'000) script += "Rain on the glass. ";
    // The script is cut to exactly 20,000 characters, mid-sentence.
    script.resize(20'000);
    open(script);
    ASSERT_EQ(passages().size(), 1u);
    ASSERT_EQ(passages()[0].text, script);
    const auto shown = find_text("Rain on the glass.");
    ASSERT_TRUE(shown);
    // Clicking into the field gives it focus before any keys are sent.
    test_support::click_at(driver_, *state_, shown->centre());
    frames(2);
    const auto tap = [this](int key, platform::Modifiers modifiers) {
        driver_.harness.press_key(key, modifiers);
        driver_.harness.release_key(key, modifiers);
        frames(2);
    };
    // Ctrl+End moves to the end of the whole passage, not just the visible line.
    tap(GLFW_KEY_END, {.ctrl = true});
    tap(GLFW_KEY_BACKSPACE, {});
    EXPECT_EQ(passages()[0].text, script.substr(0, script.size() - 1));
    driver_.harness.type_text("more");
    frames(2);
    EXPECT_EQ(passages()[0].text, script.substr(0, script.size() - 1)) << "typing would grow the passage";
}

}  // namespace
