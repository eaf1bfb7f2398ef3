/*
 * Tests the Timeline tab, where chapter cards are shown in story-chronology order and can be
 * reordered by dragging, by a context menu or by a reading-order reset. The fixture builds four
 * chapters by copying the first and giving each copy a fresh id, then switches to the Timeline
 * tab; `chapters` keeps their ids in reading order. card_name finds a card by where its name is
 * painted, and drag moves the pointer step by step as a hand would. shown_order reads the order
 * through display_entries, so checks see the order the strip shows even while the stored timeline
 * is still empty.
 */
#include "app/timeline_ui/timeline_workspace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/file_test_support.hpp"
#include "app/screen_fixture.hpp"
#include "app/timeline_ui/chronology_card.hpp"
#include "app/timeline_ui/chronology_editor.hpp"
#include "app/timeline_ui/chronology_move.hpp"
#include "app/timeline_ui/open_chapter.hpp"
#include "app/widget_probe.hpp"
#include "model/ids.hpp"
#include "timeline/display_entries.hpp"

namespace {

using test_support::find_text;
using test_support::painted_texts;
using test_support::shows_text;

// Reduces entries to their chapter ids so that orders can be compared as plain vectors.
std::vector<std::uint64_t> ids_of(const std::vector<model::ChronologyEntry>& entries) {
    std::vector<std::uint64_t> ids;
    for (const model::ChronologyEntry& entry : entries) ids.push_back(entry.chapter_id);
    return ids;
}

model::ChronologyEntry entry(std::uint64_t chapter_id, std::string when) {
    model::ChronologyEntry made;
    made.chapter_id = chapter_id;
    made.when = std::move(when);
    return made;
}

// A story of four chapters, "Dawn", "Noon", "Dusk" and "Night", on the Timeline tab.
class TimelineWorkspace : public test_support::ScreenTest {
protected:
    // A 1600 × 900 window gives the four cards room for the position checks.
    TimelineWorkspace() : ScreenTest({1600.0f, 900.0f}) {
        open_new_story();
        state->story.chapters[0].name = "Dawn";
        for (const char* name : {"Noon", "Dusk", "Night"}) {
            model::Chapter chapter = state->story.chapters[0];
            // Each copy keeps the first chapter's other fields but gets a fresh id from the story
            // and no panels.
            chapter.id = *model::allocate_id(state->story);
            chapter.name = name;
            chapter.panels.clear();
            state->story.chapters.push_back(chapter);
        }
        for (const model::Chapter& chapter : state->story.chapters) chapters.push_back(chapter.id);
        state->library_tab = app::LibraryTab::Timeline;
    }

    // Where a card's name is painted: the highest painting of that name (the
    // editor below the strip shows the selected chapter's name too).
    static std::optional<ImRect> card_name(std::string_view name) {
        std::optional<ImRect> found;
        for (const test_support::PaintedText& painted : painted_texts()) {
            // A text painted without per-byte rectangles cannot be located, so it is skipped.
            if (painted.text != name || painted.byte_rects.empty()) continue;
            // The span runs from the first byte's top-left corner to the last byte's bottom-right
            // corner.
            const ImRect rect(painted.byte_rects.front().Min, painted.byte_rects.back().Max);
            // The smallest Min.y wins, which picks the card over the editor's copy of the same
            // name.
            if (!found || rect.Min.y < found->Min.y) found = rect;
        }
        return found;
    }

    std::vector<std::uint64_t> shown_order() const { return ids_of(timeline::display_entries(state->story)); }

    // Drags one card onto the left or right part of another.
    void drag(std::string_view from, std::string_view to, float share) {
        const auto start = card_name(from);
        const auto target = card_name(to);
        ASSERT_TRUE(start && target);
        auto& harness = driver.harness;
        harness.move_pointer(start->GetCenter());
        frames(1);
        harness.press_button();
        frames(4);  // held still for a moment before moving, as a hand does
        // A short 20-point step away from the start point, given two frames, comes before the jump
        // to the target, so the movement begins at the card as a real drag does.
        harness.move_pointer({start->GetCenter().x + 20.0f, start->GetCenter().y});
        frames(2);
        // The card is 238 points wide and its name starts 14 points in.
        const float card_left = target->Min.x - 14.0f;
        // `share` picks the spot across the target card: with a name at x=500 the card's left edge
        // is 486, share 0.25 drops at 486 + 59.5 = 545.5 on its left part, and 0.75 drops at 664.5
        // on its right part.
        harness.move_pointer({card_left + 238.0f * share, target->GetCenter().y});
        frames(2);
        harness.release_button();
        // Three frames after the release let the drop take effect before the caller checks the
        // story.
        frames(3);
    }

    // Chapter ids in reading order as built, index 0 being Dawn.
    std::vector<std::uint64_t> chapters;
};

TEST_F(TimelineWorkspace, AnEmptyTimelineShowsReadingOrderWithWhenOnEveryCard) {
    frames();
    std::vector<float> xs;
    for (const char* name : {"Dawn", "Noon", "Dusk", "Night"}) {
        const auto found = card_name(name);
        ASSERT_TRUE(found) << name;
        xs.push_back(found->Min.x);
    }
    EXPECT_TRUE(std::ranges::is_sorted(xs));
    // With no stored timeline, every card shows the "When…" placeholder, four in all.
    EXPECT_EQ(std::ranges::count(painted_texts(), std::string("When…"), &test_support::PaintedText::text), 4);
    EXPECT_TRUE(state->story.timeline.empty());
    // Only showing the strip records no undo step and leaves the story unchanged.
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
}

TEST_F(TimelineWorkspace, DroppingACardOnItsOwnPlaceStoresNothing) {
    frames();
    // Dawn onto Noon's left part, or Noon onto Dawn's right part, leaves each card where it
    // already is, so no move is stored.
    drag("Dawn", "Noon", 0.25f);
    drag("Noon", "Dawn", 0.75f);
    EXPECT_TRUE(state->story.timeline.empty());
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->error_message);
}

TEST_F(TimelineWorkspace, DroppingOnTheRightOfTheLastCardMovesToTheEnd) {
    frames();
    // Noon onto Night's right part gives Dawn, Dusk, Night, Noon, stored as a single undo step.
    drag("Noon", "Night", 0.75f);
    EXPECT_EQ(shown_order(), (std::vector<std::uint64_t>{chapters[0], chapters[2], chapters[3], chapters[1]}));
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
    // The moved card is the selected one: the editor shows its name.
    EXPECT_EQ(std::ranges::count(painted_texts(), std::string("Noon"), &test_support::PaintedText::text), 2);
}

TEST_F(TimelineWorkspace, EarlierAndLaterStopAtTheEnds) {
    const std::vector<model::ChronologyEntry> entries = timeline::display_entries(state->story);
    // No move exists for earlier at index 0 or for later at the last index. Otherwise the move
    // names the chapter and the neighbour it will go before, and nullopt means the end: Dusk moved
    // later goes after Night, to the end.
    EXPECT_FALSE(app::timeline_ui::earlier_move(entries, 0));
    EXPECT_FALSE(app::timeline_ui::later_move(entries, 3));
    EXPECT_EQ(app::timeline_ui::earlier_move(entries, 1),
              (app::timeline_ui::ChronologyMove{chapters[1], chapters[0]}));
    EXPECT_EQ(app::timeline_ui::later_move(entries, 2), (app::timeline_ui::ChronologyMove{chapters[2], std::nullopt}));
    EXPECT_EQ(app::timeline_ui::later_move(entries, 1), (app::timeline_ui::ChronologyMove{chapters[1], chapters[3]}));

    frames();
    // A right click on Dawn opens its menu; Earlier on the first card does nothing and stores no
    // timeline.
    test_support::click_at(driver, *state, card_name("Dawn")->GetCenter(), GLFW_MOUSE_BUTTON_RIGHT);
    ASSERT_TRUE(click("Earlier"));
    EXPECT_TRUE(state->story.timeline.empty());
    frames();
    test_support::click_at(driver, *state, card_name("Dusk")->GetCenter(), GLFW_MOUSE_BUTTON_RIGHT);
    // Later on Dusk swaps it with Night, the only change, stored as one undo step.
    ASSERT_TRUE(click("Later"));
    frames();
    EXPECT_EQ(shown_order(), (std::vector<std::uint64_t>{chapters[0], chapters[1], chapters[3], chapters[2]}));
    EXPECT_EQ(state->undo.size(), 1u);
}

TEST_F(TimelineWorkspace, UseReadingOrderStoresNothingWhenAlreadyInOrder) {
    // A stored timeline shorter than the chapter list, already in reading order.
    state->story.timeline = {entry(chapters[0], "Morning")};
    frames();
    // The "•••" menu holds Use reading order; with its one entry already in place, nothing is
    // stored, no undo step is made and the short timeline is kept as it is.
    ASSERT_TRUE(click("•••"));
    ASSERT_TRUE(click("Use reading order"));
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
    EXPECT_EQ(state->story.timeline.size(), 1u);

    // Short and out of order: restoring makes an entry for every chapter in reading order, keeps
    // Dusk's "Later" at its new index 2, and records one undo step.
    state->story.timeline = {entry(chapters[2], "Later"), entry(chapters[1], "")};
    app::timeline_ui::restore_reading_order(*state);
    EXPECT_EQ(ids_of(state->story.timeline), chapters);
    EXPECT_EQ(state->story.timeline[2].when, "Later");
    EXPECT_EQ(state->undo.size(), 1u);
}

TEST_F(TimelineWorkspace, TypingAWhenStoresAnEntryForEveryChapter) {
    frames();
    const auto field = find_text("When · e.g. Before the fall");
    ASSERT_TRUE(field);
    // Typing one character in the editor's When field stores entries for all four chapters at
    // once, with "x" on Dawn's, as one undo step.
    test_support::click_at(driver, *state, field->centre());
    driver.harness.type_text("x");
    frames(2);
    ASSERT_EQ(ids_of(state->story.timeline), chapters);
    EXPECT_EQ(state->story.timeline[0].when, "x");
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(shows_text("x"));
}

TEST_F(TimelineWorkspace, OpenChapterShowsItOnTheCanvasFromTheTop) {
    // Arbitrary non-zero selections, which opening a chapter must clear.
    state->selected_layer = 77;
    state->selected_asset = 78;
    state->selected_beat = 79;
    // Opening by id switches to that chapter's index, 2 for Dusk, on the Chapters tab, and asks
    // the canvas to show it from the top.
    app::timeline_ui::open_chapter(*state, chapters[2]);
    EXPECT_EQ(state->active_chapter, 2u);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
    EXPECT_FALSE(state->selected_layer || state->selected_asset || state->selected_beat);
    EXPECT_EQ(state->canvas_view.pending_top, 0.0f);

    state->library_tab = app::LibraryTab::Timeline;
    // An id that no chapter has changes nothing, not even the tab.
    app::timeline_ui::open_chapter(*state, 999999);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Timeline);
}

TEST_F(TimelineWorkspace, NewChapterProposesTheNextName) {
    frames();
    ASSERT_TRUE(click("+ Chapter"));
    EXPECT_EQ(state->dialog, app::DialogKind::NewChapter);
    // With four chapters, the proposed name is number 05, padded to two digits.
    EXPECT_EQ(state->dialog_name, "Chapter 05");
}

TEST(ChronologyCard, ThumbnailAndSummaryLine) {
    model::Chapter chapter;
    model::Layer hidden = test_support::image_layer(1, 5);
    hidden.visible = false;
    const model::Layer shown = test_support::image_layer(2, 6);
    chapter.layers.resize(1);
    chapter.layers.push_back(hidden);
    // So far there is only a default layer and a hidden image layer, and neither gives a
    // thumbnail; after the shown layer is added, the thumbnail asset is 6.
    EXPECT_FALSE(app::timeline_ui::chapter_thumbnail_asset(chapter));
    chapter.layers.push_back(shown);
    EXPECT_EQ(app::timeline_ui::chapter_thumbnail_asset(chapter), 6u);

    // The first line also stops at CR LF, and an empty summary gives an empty line.
    EXPECT_EQ(app::timeline_ui::summary_first_line("Storm\r\nThen calm"), "Storm");
    EXPECT_EQ(app::timeline_ui::summary_first_line("One line"), "One line");
    EXPECT_EQ(app::timeline_ui::summary_first_line(""), "");
}

}  // namespace
