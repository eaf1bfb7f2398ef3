/*
 * Checks the script column: where a new beat may go, how beats are sorted and grouped into rows at
 * a zoom, which beat a row's card shows, and how the drawn column behaves over real frames. The
 * pure functions next_beat_slot, layout_script_rows and next_visible_script_row are checked
 * against tables of cases. The ScriptColumnFrames fixture drives frames, clicks, typing, hovering
 * and scrolling, then reads state_: the row cache, undo stack, selected beat, chapter height and
 * status. Tests that change zoom or panels by hand call layout_script_rows again before reading
 * script_row_cache.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/history/history.hpp"
#include "app/script_ui/beat_slot.hpp"
#include "app/script_ui/script_rows.hpp"
#include "app/script_ui/visible_script_rows.hpp"
#include "script_column_driver.hpp"

namespace {

using app::script_ui::BeatSlot;
using test_support::find_text;
using test_support::shows_text;

// Builds chapter 1 at the given size with one beat per (y, height) band; beat ids count up from 10
// in band order.
model::Chapter chapter_of(std::uint32_t width, std::uint32_t height, std::vector<std::pair<float, float>> bands) {
    model::Chapter chapter;
    chapter.id = 1;
    chapter.width = width;
    chapter.height = height;
    std::uint64_t id = 10;
    for (const auto& [y, h] : bands) chapter.panels.push_back(script_test::beat_at(id++, y, h));
    return chapter;
}

// The table's numbers tie together: in the third case the grown height 10800 is the slot's 9200 +
// 1400 plus 200, the same gap that separates the slot from the beat ending at 9000. The case with
// +Beat below follows the same pattern: 2000 + 700 + 100 = 2800.
TEST(NextBeatSlot, GoesBelowEveryBeatAndGrowsTheChapterWhenItMust) {
    struct Case {
        const char* name;
        model::Chapter chapter;
        std::optional<BeatSlot> slot;
    };
    const std::vector<Case> cases{
        {"no beats", chapter_of(800, 6400, {}), BeatSlot{100.0f, 700.0f, 6400}},
        {"no beats, short chapter", chapter_of(800, 64, {}), BeatSlot{63.0f, 700.0f, 863}},
        {"lowest beat ends at 9000", chapter_of(1600, 9600, {{0, 500}, {8000, 1000}}), BeatSlot{9200.0f, 1400.0f, 10800}},
        {"narrow chapter", chapter_of(200, 9000, {{0, 100}}), BeatSlot{125.0f, 300.0f, 9000}},
        {"beyond 200,000 pixels", chapter_of(1600, 200'000, {{0, 199'000}}), std::nullopt},
    };
    // Comparing optionals checks both whether a slot exists and its value; the case name is
    // printed on failure.
    for (const Case& c : cases) EXPECT_EQ(app::script_ui::next_beat_slot(c.chapter), c.slot) << c.name;

    // Ten thousand zero-height beats near the top of a 200,000-tall chapter leave plenty of room
    // below, so the refusal here comes from the beat count, not from space.
    model::Chapter full = chapter_of(800, 200'000, {});
    for (std::uint64_t i = 0; i < 10'000; ++i) full.panels.push_back(script_test::beat_at(100 + i, static_cast<float>(i), 0.0f));
    EXPECT_FALSE(app::script_ui::next_beat_slot(full));
}

class ScriptRows : public script_test::ScriptColumnFrames {};

TEST_F(ScriptRows, NearBeatsShareARowAndZoomingOutMergesRows) {
    // The assertions below show the fixture numbering beats 501, 502 and 503 in stored order, so
    // the beat at y 0 is 502 at stored index 1.
    beats({{2000, 400}, {0, 400}, {500, 400}});  // stored out of order
    struct Case {
        float zoom;
        std::size_t rows;
    };
    // Returning to zoom 1 brings back three rows, so each call rebuilds the rows rather than only
    // merging the previous ones.
    for (const Case c : {Case{1.0f, 3}, Case{0.5f, 2}, Case{0.1f, 1}, Case{1.0f, 3}}) {  // zooming in splits them
        state_->canvas_view.zoom = c.zoom;
        app::script_ui::layout_script_rows(*state_);
        EXPECT_EQ(state_->script_row_cache.rows.size(), c.rows) << c.zoom;
    }
    // A reference, so the layout redone at zoom 0.1 below is read through it.
    const auto& cache = state_->script_row_cache;
    ASSERT_EQ(cache.beats.size(), 3u);
    EXPECT_EQ(cache.beats[0].id, 502u);
    EXPECT_EQ(cache.beats[0].index, 1u);
    EXPECT_EQ(cache.beats[2].id, 501u);
    state_->canvas_view.zoom = 0.1f;
    app::script_ui::layout_script_rows(*state_);
    EXPECT_FLOAT_EQ(cache.rows[0].bottom, 460.0f);  // 2000 x 0.1 and the 260-point minimum
}

TEST_F(ScriptRows, BeatsOfEqualYAreOrderedByIdAndKeepTheirStoredOrder) {
    // The fixture numbers these 501 to 504. After the rename, the expected order puts the -0 beat
    // (502) before +0 (504). The two beats at 300 follow by id, 503 before 510, even though 510 is
    // stored first.
    beats({{300, 100}, {-0.0f, 100}, {300, 100}, {0.0f, 100}});
    chapter().panels[0].id = 510;  // stored before its twin of equal y, with the larger id
    // Bumped after changing an id by hand, so the next layout treats the chapter as edited.
    ++state_->edit_generation;
    app::script_ui::layout_script_rows(*state_);
    std::vector<std::uint64_t> order;
    for (const auto& entry : state_->script_row_cache.beats) order.push_back(entry.id);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{502, 504, 503, 510}));  // -0 before +0
    // Sorting happens only in the cache; the chapter's panels keep their stored order.
    EXPECT_EQ(chapter().panels[0].id, 510u);
    EXPECT_EQ(chapter().panels[2].id, 503u);
}

// Three 100-tall beats share one row spanning 0..300. With no anchor, the card shows the last beat
// whose top is at or above the reading line, or the first when the line is above them all: 150
// gives index 1 and 250 gives index 2. An anchor naming beat 1 shows it at index 0, and an unknown
// anchor (99) falls back to the reading line.
TEST(VisibleScriptRows, TheCardShowsTheAnchoredBeatElseTheLastAboveTheReadingLine) {
    const std::vector<app::script_ui::ScriptEntry> entries{{1, 0, 0.0f, 100.0f}, {2, 1, 100.0f, 100.0f},
                                                           {3, 2, 200.0f, 100.0f}};
    const std::vector<app::script_ui::ScriptRow> rows{{0, 2, 0.0f, 300.0f}};
    struct Case {
        float reading_line;
        std::optional<std::uint64_t> anchor;
        std::size_t shown;
    };
    for (const Case c : {Case{-5.0f, {}, 0}, Case{150.0f, {}, 1}, Case{250.0f, {}, 2}, Case{250.0f, 1, 0},
                         Case{250.0f, 99, 2}}) {
        app::script_ui::ScriptRowCursor cursor{.rows = rows,
                                               .beats = entries,
                                               .page = {0.0f, 100.0f, 400.0f, 900.0f},
                                               .column = {0.0f, 50.0f, 1000.0f, 700.0f},
                                               .anchor = c.anchor,
                                               .reading_line = c.reading_line};
        // The cursor holds one row, so the first call yields its card and the second yields
        // nothing.
        const auto card = app::script_ui::next_visible_script_row(cursor);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->shown, c.shown) << c.reading_line;
        // 424 is 24 to the right of the page's right edge at 400, and the card is as tall as the
        // row's 0..300 span.
        EXPECT_FLOAT_EQ(card->rect.min_x, 424.0f);
        EXPECT_FLOAT_EQ(card->rect.height(), 300.0f);
        EXPECT_FALSE(app::script_ui::next_visible_script_row(cursor));
    }
}

class ScriptColumn : public script_test::ScriptColumnFrames {};

// The reading line sits at chapter y 96, inside beat 1 (0..100). Scrolling 6 moves it to 102,
// inside beat 2 (100..200). That scroll drops the choice made with the arrows.
TEST_F(ScriptColumn, APickedBeatStaysShownUntilTheViewMoves) {
    beats({{0, 100}, {100, 100}, {200, 100}});
    zoom(0.5f);
    frames(2);
    ASSERT_TRUE(shows_text("BEAT 01"));  // the reading line lies at chapter y 96
    EXPECT_TRUE(shows_text("1/3"));

    // Clicks 18 points past the right edge of the "n/3" counter, where pressing moves to the next
    // beat. An ASSERT inside the lambda returns only from the lambda.
    const auto press_next = [&] {
        const auto place = find_text("/3");
        ASSERT_TRUE(place);
        test_support::click_at(driver_, *state_, {place->rect.Max.x + 18.0f, place->rect.GetCenter().y});
        frames(2);
    };
    press_next();
    press_next();
    EXPECT_TRUE(shows_text("BEAT 03"));
    EXPECT_EQ(state_->selected_beat, 503u);

    scroll_to(6.0f);  // 3 points at this zoom
    EXPECT_TRUE(shows_text("BEAT 02"));  // the reading line decides again
}

// Typing "H" and "i" in separate frames adds exactly two undo steps. The three idle frames
// afterwards add none. Removing the beat through the "···" menu adds the third step.
TEST_F(ScriptColumn, EveryFrameThatChangesACardIsOneUndoStepAndDeletingOneRemovesTheBeat) {
    beats({{0, 600}});
    zoom(0.5f);
    frames(2);
    ASSERT_TRUE(click("Title"));
    const std::size_t steps = state_->undo.size();
    driver_.harness.type_text("H");
    frame();
    driver_.harness.type_text("i");
    frame();
    frames(3);
    EXPECT_EQ(chapter().panels[0].title, "Hi");
    EXPECT_EQ(state_->undo.size(), steps + 2);
    EXPECT_TRUE(state_->dirty);

    ASSERT_TRUE(click("···"));
    ASSERT_TRUE(click("Remove beat"));
    EXPECT_TRUE(chapter().panels.empty());
    EXPECT_EQ(state_->undo.size(), steps + 3);
}

// The beat ends at 1900 in a 2000-tall chapter. The new slot starts at 2000 with height 700, so
// the chapter must grow to 2800, and the hover text says so before anything changes.
TEST_F(ScriptColumn, AddBeatGrowsTheChapterAndSaysSoBeforehand) {
    chapter().height = 2000;
    beats({{1500, 400}});
    zoom(0.1f);
    frames(2);
    const auto button = find_text("+ Beat");
    ASSERT_TRUE(button);
    hover(button->centre());
    EXPECT_TRUE(shows_text("Extends the canvas to 2800 px"));

    ASSERT_TRUE(click("+ Beat"));
    EXPECT_EQ(chapter().height, 2800u);
    ASSERT_EQ(chapter().panels.size(), 2u);
    const model::Panel& added = chapter().panels[1];
    EXPECT_FLOAT_EQ(added.y, 2000.0f);
    EXPECT_FLOAT_EQ(added.height, 700.0f);
    EXPECT_EQ(state_->selected_beat, added.id);
    EXPECT_EQ(state_->status, "Beat added");
    // One undo puts the height back, so the growth belongs to the same step as the added beat.
    app::history::undo(*state_);
    EXPECT_EQ(chapter().height, 2000u);
}

TEST_F(ScriptColumn, AFullChapterDisablesAddBeat) {
    chapter().height = 3000;  // "+ Beat" stands at its bottom, in view
    // Ten thousand beats reach the count at which next_beat_slot gives no slot, as in the
    // NextBeatSlot test above.
    for (std::uint64_t i = 0; i < 10'000; ++i) chapter().panels.push_back(script_test::beat_at(2000 + i, 0.0f, 10.0f));
    zoom(0.1f);
    frames(2);
    const auto button = find_text("+ Beat");
    ASSERT_TRUE(button);
    hover(button->centre());
    EXPECT_TRUE(shows_text("Chapter limit reached"));
    click("+ Beat");
    // The click on the disabled button adds nothing.
    EXPECT_EQ(chapter().panels.size(), 10'000u);
}

TEST_F(ScriptColumn, CardsStayBelowTheToolOptionsBar) {
    beats({{0, 4000}});
    zoom(0.5f);
    // Scrolled well into a 4000-tall beat, the beat's label must still sit between 12 and 40
    // points under the tool options bar's bottom edge.
    scroll_to(1000.0f);
    const auto label = find_text("BEAT 01");
    ASSERT_TRUE(label);
    EXPECT_GE(label->rect.Min.y, state_->tool_options_rect.max_y + 12.0f);
    EXPECT_LT(label->rect.Min.y, state_->tool_options_rect.max_y + 40.0f);
}

}  // namespace
