/*
 * Tests the beat card in the script column: one card header per canvas row, and the chooser and
 * step buttons when beats share a row. It also covers beat_chooser_label, prompt copying with the
 * story style, the position and height fields, and Make bubbles. Beats come from the fixture's
 * beats helper with ids from 501. Each test zooms to 0.5 and runs frames before reading painted
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_ui/beat_chooser_menu.hpp"
#include "script_column_driver.hpp"

namespace {

using test_support::find_text;
using test_support::shows_text;

// Counts the painted texts that read exactly `text`.
std::size_t count_painted(std::string_view text) {
    std::size_t count = 0;
    // Each exact match adds one, as the bool converts to 0 or 1.
    for (const test_support::PaintedText& painted : test_support::painted_texts()) count += painted.text == text;
    return count;
}

class BeatCard : public script_test::ScriptColumnFrames {
protected:
    model::Panel& beat(std::size_t index) { return chapter().panels.at(index); }

    // The step buttons stand 3 points beside the chooser, whose label has
    // 10 points of padding; each is 24 points wide.
    void click_step(std::string_view place, float direction) {
        const auto label = find_text(place);
        ASSERT_TRUE(label) << place;
        // An offset of 25 is the 10 points of padding, the 3-point gap and half of the 24-point
        // button, so the click lands in the middle of the step button on that side.
        const float x = direction > 0.0f ? label->rect.Max.x + 25.0f : label->rect.Min.x - 25.0f;
        test_support::click_at(driver_, *state_, {x, label->centre().y});
        frames(2);
    }
};

TEST_F(BeatCard, AOneBeatRowShowsItsNumberAndMenuAndSaysWhenItIsInView) {
    // At half zoom the two beats, 700 apart, fall into separate rows, each with its own card.
    beats({{0, 600}, {700, 600}});
    zoom(0.5f);
    frames(2);
    EXPECT_TRUE(shows_text("BEAT 01"));
    EXPECT_TRUE(shows_text("BEAT 02")) << "the second row's card is in view too";
    EXPECT_EQ(count_painted("IN VIEW"), 1u) << "only the row of the reading line";
    EXPECT_EQ(count_painted("···"), 2u);
    // A row holding one beat shows no position counter, and hovering its header shows no step
    // tooltip.
    EXPECT_FALSE(shows_text("1/1"));
    hover(find_text("BEAT 01")->centre());
    EXPECT_FALSE(shows_text("Previous beat"));
}

TEST_F(BeatCard, TheChooserOfASharedRowListsItsBeatsByTheirChapterNumbers) {
    // Two rows of three beats at half zoom; the second row's beats are 04 to 06.
    beats({{0, 100}, {100, 100}, {200, 100}, {2000, 100}, {2100, 100}, {2200, 100}});
    beat(3).title = "  The letter ";
    beat(4).title = "One more stop";
    beat(5).title = "   ";
    zoom(0.5f);
    scroll_to(2050.0f);  // the reading line, 96 pixels lower, lies in the second beat of the second row
    ASSERT_TRUE(shows_text("BEAT 05"));
    // The beat under the reading line is the second of the three in its row, so the counter reads
    // 2/3.
    ASSERT_TRUE(shows_text("2/3"));
    EXPECT_FALSE(shows_text("IN VIEW")) << "a shared row";

    ASSERT_TRUE(click("2/3"));
    EXPECT_TRUE(shows_text("04  The letter"));
    EXPECT_TRUE(shows_text("05  One more stop"));
    // A title of only spaces falls back to "Beat" and the number, while the other titles are shown
    // trimmed.
    EXPECT_TRUE(shows_text("Beat 06"));
    // Choosing an entry selects that beat, id 504, and its card takes over the row header.
    click("04  The letter");
    EXPECT_TRUE(shows_text("BEAT 04"));
    EXPECT_TRUE(shows_text("1/3"));
    EXPECT_EQ(state_->selected_beat, 504u);
    EXPECT_FALSE(shows_text("05  One more stop")) << "a choice closes the menu";

    click_step("1/3", -1.0f);  // "Previous beat" cannot leave the row
    EXPECT_TRUE(shows_text("BEAT 04"));
    // From 1/3, two next steps reach the row's last beat.
    click_step("1/3", 1.0f);
    click_step("2/3", 1.0f);
    EXPECT_TRUE(shows_text("BEAT 06"));
    EXPECT_TRUE(shows_text("3/3"));
    EXPECT_EQ(state_->selected_beat, 506u);
    click_step("3/3", 1.0f);  // nor "Next beat"
    EXPECT_TRUE(shows_text("BEAT 06"));
}

TEST(BeatChooserLabel, NamesABeatByItsTrimmedTitleOrItsNumber) {
    model::Chapter chapter;
    chapter.panels = {script_test::beat_at(7, 0, 10), script_test::beat_at(8, 10, 10)};
    chapter.panels[0].title = "\tRain ";
    chapter.panels[1].title = " \n";
    struct Case {
        app::script_ui::ScriptEntry entry;
        std::size_t number;
        const char* label;
    };
    // Numbers are padded to two digits and grow past that, and titles are trimmed of whitespace.
    // In the last three cases the id does not match the chapter's panel, or the title is blank,
    // and the label falls back to "Beat" and the number.
    for (const Case& c : {Case{{7, 0, 0.0f, 10.0f}, 4, "04  Rain"}, Case{{8, 1, 10.0f, 10.0f}, 5, "Beat 05"},
                          Case{{7, 1, 0.0f, 10.0f}, 123, "Beat 123"}, Case{{9, 5, 0.0f, 10.0f}, 1, "Beat 01"}}) {
        EXPECT_EQ(app::script_ui::beat_chooser_label(chapter, c.entry, c.number), c.label) << c.label;
    }
}

TEST_F(BeatCard, CopyPromptAddsTheStoryStyleWhenThereIsOne) {
    beats({{0, 1200}});
    zoom(0.5f);
    frames(2);
    ASSERT_FALSE(shows_text("Copy prompt")) << "the section starts closed";
    ASSERT_TRUE(click("AI prompt"));
    struct Case {
        const char* style;
        const char* prompt;
        const char* copied;
    };
    // The style heading and text come first, then a blank line and the prompt. A blank style is
    // left out, the prompt is trimmed, and with both empty an empty string is copied.
    for (const Case& c : {Case{"Ink wash", "Rain on glass", "STORY VISUAL STYLE\nInk wash\n\nRain on glass"},
                          Case{"  ", "Rain on glass ", "Rain on glass"},
                          Case{"Ink wash", "", "STORY VISUAL STYLE\nInk wash"}, Case{"", "", ""}}) {
        state_->story.visual_style = c.style;
        beat(0).prompt = c.prompt;
        // The clipboard is seeded first so that even an empty copy is seen to overwrite it.
        ImGui::SetClipboardText("before");
        state_->status.clear();
        frames(100);  // "Copied" turns back into "Copy prompt"
        ASSERT_TRUE(click("Copy prompt"));
        EXPECT_EQ(std::string(ImGui::GetClipboardText()), c.copied) << c.prompt;
        EXPECT_EQ(state_->status, "Prompt copied");
        EXPECT_TRUE(shows_text("Copied"));
    }
}

// Rows are recomputed from y while the stored order of the beats is left unchanged.
TEST_F(BeatCard, AMovedPositionChangesRowsAndLeavesTheStoredOrder) {
    beats({{0, 100}, {2000, 100}});  // the second row lies below the view
    zoom(0.5f);
    frames(2);
    ASSERT_EQ(state_->script_row_cache.rows.size(), 2u);
    ASSERT_TRUE(click("···"));
    ASSERT_TRUE(shows_text("Position on canvas"));
    EXPECT_TRUE(shows_text("Beat height"));
    const auto field = find_text("0 px");
    ASSERT_TRUE(field);
    // The undo count is taken before the edit so exactly one new step can be checked.
    const std::size_t steps = state_->undo.size();
    // A double click types into the value.
    test_support::click_at(driver_, *state_, field->centre());
    test_support::click_at(driver_, *state_, field->centre());
    driver_.harness.type_text("2100");
    test_support::tap_key(driver_, *state_, GLFW_KEY_ENTER);
    frames(2);

    EXPECT_FLOAT_EQ(beat(0).y, 2100.0f);
    EXPECT_EQ(beat(0).id, 501u) << "the stored beats keep their order";
    EXPECT_EQ(state_->undo.size(), steps + 1);
    const auto& cache = state_->script_row_cache;
    ASSERT_EQ(cache.rows.size(), 1u) << "both beats now share a row";
    // The cache orders the shared row by y, so beat 502 at 2000 comes before the moved beat at
    // 2100.
    EXPECT_EQ(cache.beats[0].id, 502u);
}

TEST_F(BeatCard, PositionAndHeightKeepValuesOutsideTheirRangeUntilChanged) {
    beats({{0, 100}});
    // The field shows an out-of-range value unchanged; opening the menu neither clamps it nor
    // marks the story dirty.
    beat(0).height = 12'000.0f;  // above the field's range
    zoom(0.5f);
    frames(2);
    ASSERT_TRUE(click("···"));
    frames(3);
    EXPECT_TRUE(shows_text("12000 px"));
    EXPECT_FLOAT_EQ(beat(0).height, 12'000.0f);
    EXPECT_FALSE(state_->dirty);
}

TEST_F(BeatCard, MakeBubblesOpensTheDialogueSetupForABeatWithAScript) {
    beats({{0, 600}});
    zoom(0.5f);
    frames(2);
    ASSERT_TRUE(click("···"));
    ASSERT_TRUE(click("Make bubbles…"));
    // With an empty script the action opens no dialogue setup.
    EXPECT_FALSE(state_->dialogue_setup) << "a blank script";
    ASSERT_TRUE(click("BEAT 01"));  // a click beside the menu closes it
    beat(0).script = "Hello.\n\nGoodbye.";
    // The script is written straight into the model, so the edit generation is raised for the
    // column to pick it up.
    ++state_->edit_generation;
    frames(2);
    ASSERT_TRUE(click("···"));
    ASSERT_TRUE(click("Make bubbles…"));
    ASSERT_TRUE(state_->dialogue_setup);
    // The two blank-line-separated paragraphs become two passages.
    EXPECT_EQ(state_->dialogue_setup->passages.size(), 2u);
}

}  // namespace
