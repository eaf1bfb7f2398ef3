/*
 * Tests adjust_vertical_space, which inserts or removes a horizontal strip at a height in a
 * chapter and returns a changed copy with counts. Layers below the cut move, while layers crossing
 * it move only when asked. Panels crossing the cut stretch or shrink, and bubble pointer tips
 * below the cut follow the space. The counts cover moved, crossing, locked and pushed-out layers
 * and changed panels. Requests are checked, in a fixed order, before any layer, and a layer that
 * cannot move is named in the error.
 */
#include "spacing/vertical_space.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Every shape shares the same id, x and width. Only the name, y and height differ, and the name is
// what errors report.
model::Layer shape(std::string name, float y, float height) {
    model::Layer layer;
    layer.id = 10;
    layer.name = std::move(name);
    layer.x = 100.0f;
    layer.y = y;
    layer.width = 200.0f;
    layer.height = height;
    layer.kind = model::Shape{};
    return layer;
}

model::Panel beat(float y, float height) {
    model::Panel panel;
    panel.id = 20;
    panel.y = y;
    panel.height = height;
    return panel;
}

model::Chapter chapter_of(std::uint32_t height) {
    model::Chapter chapter;
    chapter.id = 1;
    chapter.name = "Chapter";
    chapter.width = 800;
    chapter.height = height;
    return chapter;
}

// In the request, the third field marks a removal and the fourth asks layers crossing the cut to
// move.
spacing::SpacingRequest insert(std::uint32_t position, std::uint32_t amount, bool move_crossing = false) {
    return {position, amount, false, move_crossing};
}

spacing::SpacingRequest removal(std::uint32_t position, std::uint32_t amount, bool move_crossing = false) {
    return {position, amount, true, move_crossing};
}

TEST(AdjustVerticalSpace, InsertMovesWhatLiesBelowTheCut) {
    model::Chapter chapter = chapter_of(1600);
    // With the cut at 1000: "below" starts exactly at the cut and counts as below. "above" spans
    // 999 to 1000 and stays. "crossing" spans 900 to 1100.
    chapter.layers = {shape("below", 1000.0f, 50.0f), shape("above", 999.0f, 1.0f), shape("crossing", 900.0f, 200.0f)};
    const model::Chapter before = chapter;

    const auto kept = spacing::adjust_vertical_space(chapter, insert(1000, 300));
    ASSERT_TRUE(kept) << kept.error().message();
    EXPECT_EQ(kept->chapter.height, 1900u);
    EXPECT_EQ(kept->chapter.layers[0].y, 1300.0f);
    EXPECT_EQ(kept->chapter.layers[1].y, 999.0f);
    EXPECT_EQ(kept->chapter.layers[2].y, 900.0f);
    EXPECT_EQ(kept->moved_layers, 1u);
    EXPECT_EQ(kept->crossing_layers, 1u);
    // The input chapter is left unchanged; the result is a copy.
    EXPECT_EQ(chapter, before);

    // With move_crossing, the crossing layer also moves by 300, from 900 to 1200, so two layers
    // are moved.
    const auto moved = spacing::adjust_vertical_space(chapter, insert(1000, 300, true));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->chapter.layers[2].y, 1200.0f);
    EXPECT_EQ(moved->moved_layers, 2u);
    EXPECT_EQ(moved->crossing_layers, 1u);
    EXPECT_EQ(moved->chapter.id, chapter.id);
    EXPECT_EQ(moved->chapter.name, chapter.name);
    EXPECT_EQ(moved->chapter.width, chapter.width);
}

TEST(AdjustVerticalSpace, RemovalLeavesLayersInsideTheStripUnlessCrossingLayersMove) {
    model::Chapter chapter = chapter_of(1600);
    // The removed strip is 1000 to 1200. "inside" (1100) lies in it and counts as crossing, while
    // "below" (1200) moves up 200 to 1000.
    chapter.layers = {shape("inside", 1100.0f, 50.0f), shape("below", 1200.0f, 50.0f)};
    const auto kept = spacing::adjust_vertical_space(chapter, removal(1000, 200));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->chapter.height, 1400u);
    EXPECT_EQ(kept->chapter.layers[0].y, 1100.0f);
    EXPECT_EQ(kept->chapter.layers[1].y, 1000.0f);
    EXPECT_EQ(kept->crossing_layers, 1u);
    EXPECT_EQ(kept->moved_layers, 1u);

    // With move_crossing, "inside" also moves up by 200, from 1100 to 900.
    const auto moved = spacing::adjust_vertical_space(chapter, removal(1000, 200, true));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->chapter.layers[0].y, 900.0f);
    EXPECT_EQ(moved->moved_layers, 2u);
}

TEST(AdjustVerticalSpace, BeatsStretchShrinkAndCollapse) {
    model::Chapter chapter = chapter_of(1600);
    // Panel 0 spans 950 to 1050 across the cut, panel 1 starts below it at 1050, and panel 2 (100
    // to 300) lies wholly above.
    chapter.panels = {beat(950.0f, 100.0f), beat(1050.0f, 100.0f), beat(100.0f, 200.0f)};
    const auto inserted = spacing::adjust_vertical_space(chapter, insert(1000, 300));
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->chapter.panels[0].y, 950.0f);
    // Inserting 300 stretches panel 0 from 100 to 400 and moves panel 1 from 1050 to 1350.
    EXPECT_EQ(inserted->chapter.panels[0].height, 400.0f);
    EXPECT_EQ(inserted->chapter.panels[1].y, 1350.0f);
    EXPECT_EQ(inserted->chapter.panels[2], chapter.panels[2]);
    EXPECT_EQ(inserted->changed_beats, 2u);

    const auto removed = spacing::adjust_vertical_space(chapter, removal(1000, 200));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->chapter.panels[0].y, 950.0f);
    // Removing 1000 to 1200 keeps only panel 0's part above the cut, 950 to 1000, so its height is
    // 50.
    EXPECT_EQ(removed->chapter.panels[0].height, 50.0f);
    // Wholly inside the removed strip: height 1 at the cut.
    EXPECT_EQ(removed->chapter.panels[1].y, 1000.0f);
    EXPECT_EQ(removed->chapter.panels[1].height, 1.0f);
    EXPECT_EQ(removed->changed_beats, 2u);
}

TEST(AdjustVerticalSpace, PointerTipBelowTheCutFollowsTheInsertedSpace) {
    model::Chapter chapter = chapter_of(1600);
    model::Layer bubble = shape("bubble", 800.0f, 100.0f);
    model::Text text;
    text.text = "Hey";
    text.size = 20.0f;
    text.bubble = true;
    text.style.modern_layout = true;
    text.style.shape = model::BubbleShape::Speech;
    text.style.tail.enabled = true;
    // Tip y is in layer heights from the layer's top.
    text.style.tail.tip = {0.5f, 3.0f};  // chapter y 800 + 3 * 100 = 1100, below the cut
    model::BubbleTail upper;             // tip at 850, above the cut: stays
    upper.enabled = true;
    upper.tip = {0.2f, 0.5f};
    text.style.extra_tails = {upper};
    bubble.kind = text;
    chapter.layers = {bubble};

    const auto change = spacing::adjust_vertical_space(chapter, insert(1000, 300));
    ASSERT_TRUE(change) << change.error().message();
    const model::Layer& moved = change->chapter.layers[0];
    EXPECT_EQ(moved.y, 800.0f);
    const auto& style = std::get<model::Text>(moved.kind).style;
    EXPECT_EQ(style.tail.tip.x, 0.5f);
    // The tip moves from chapter y 1100 to 1400, which is (1400 − 800) / 100 = 6 layer heights.
    // The layer itself, 800 to 900, stays above the cut, but it counts as moved because its tip
    // changed.
    EXPECT_EQ(style.tail.tip.y, (1400.0f - 1100.0f - 0.0f) / 100.0f + 3.0f);
    EXPECT_EQ(style.extra_tails[0].tip, upper.tip);
    EXPECT_EQ(change->moved_layers, 1u);

    // Narration bubbles have no pointers to keep.
    std::get<model::Text>(chapter.layers[0].kind).style.shape = model::BubbleShape::Narration;
    const auto narration = spacing::adjust_vertical_space(chapter, insert(1000, 300));
    ASSERT_TRUE(narration);
    EXPECT_EQ(std::get<model::Text>(narration->chapter.layers[0].kind).style.tail.tip.y, 3.0f);
    EXPECT_EQ(narration->moved_layers, 0u);
}

TEST(AdjustVerticalSpace, CountsLockedMovesAndLayersPushedOutside) {
    model::Chapter chapter = chapter_of(1600);
    // Strip 1400 to 1500, and the chapter shrinks from 1600 to 1500. The locked layer (1550 to
    // 1650) lies below the strip and moves anyway, counted in moved_locked. Only the crossing
    // layer, which fit before, counts as pushed outside.
    model::Layer locked = shape("locked", 1550.0f, 100.0f);
    locked.locked = true;
    chapter.layers = {locked, shape("crossing", 1450.0f, 100.0f)};
    const auto change = spacing::adjust_vertical_space(chapter, removal(1400, 100));
    ASSERT_TRUE(change);
    EXPECT_EQ(change->chapter.layers[0].y, 1450.0f);  // moved: sticks out 50 both before and after
    EXPECT_EQ(change->chapter.layers[1].y, 1450.0f);  // stays: now sticks out 50 below the shorter chapter
    EXPECT_EQ(change->moved_locked, 1u);
    EXPECT_EQ(change->pushed_outside, 1u);
    EXPECT_EQ(change->crossing_layers, 1u);
}

TEST(AdjustVerticalSpace, RefusesBadRequestsWithTheirSentences) {
    struct Case {
        std::uint32_t height;
        spacing::SpacingRequest request;
        const char* message;
    };
    // Heights must be 64 to 200,000, and the position may not exceed the height. The amount must
    // be non-zero, and a removed strip must end within the chapter. Maximal amounts are refused
    // without wrapping. The new height is checked last: 1600 − 1537 = 63 and 199,900 + 101 =
    // 200,001.
    const Case cases[] = {
        {63, insert(0, 10), "Invalid chapter height"},
        {200'001, insert(0, 10), "Invalid chapter height"},
        {1600, insert(1601, 10), "Position is outside the chapter"},
        {1600, insert(100, 0), "Choose an amount of space"},
        {1600, removal(1600, 1), "The removed strip extends beyond the chapter"},
        {1600, removal(1000, 601), "The removed strip extends beyond the chapter"},
        {1600, removal(0, 4'294'967'295u), "The removed strip extends beyond the chapter"},
        {1600, removal(0, 1537), "Keep the chapter between 64 and 200,000 px tall"},  // leaves 63
        {199'900, insert(0, 101), "Keep the chapter between 64 and 200,000 px tall"},
        {1600, insert(0, 4'294'967'295u), "Keep the chapter between 64 and 200,000 px tall"},
    };
    for (const Case& c : cases) {
        model::Chapter chapter = chapter_of(c.height);
        // A broken layer shows that requests are checked before any layer.
        chapter.layers = {shape("broken", std::numeric_limits<float>::quiet_NaN(), 10.0f)};
        const auto change = spacing::adjust_vertical_space(chapter, c.request);
        ASSERT_FALSE(change) << c.message;
        EXPECT_EQ(change.error().message(), c.message);
    }
}

TEST(AdjustVerticalSpace, AcceptsTheLimitsThemselves) {
    // An insert exactly at the bottom edge is allowed, and heights of exactly 200,000 and 64 are
    // accepted.
    const auto at_bottom = spacing::adjust_vertical_space(chapter_of(1600), insert(1600, 10));
    ASSERT_TRUE(at_bottom);
    EXPECT_EQ(at_bottom->chapter.height, 1610u);
    const auto to_max = spacing::adjust_vertical_space(chapter_of(199'900), insert(0, 100));
    ASSERT_TRUE(to_max);
    EXPECT_EQ(to_max->chapter.height, 200'000u);
    const auto to_min = spacing::adjust_vertical_space(chapter_of(1600), removal(0, 1536));
    ASSERT_TRUE(to_min);
    EXPECT_EQ(to_min->chapter.height, 64u);
}

TEST(AdjustVerticalSpace, NamesTheLayerThatCannotMove) {
    struct Case {
        model::Layer layer;
        const char* message;
    };
    const Case cases[] = {
        {shape("Sky", std::numeric_limits<float>::quiet_NaN(), 10.0f), "Invalid object geometry: Sky"},
        {shape("Sea", 10.0f, 0.0f), "Invalid object geometry: Sea"},
        {shape("Far", 9'999'900.0f, 10.0f), "Position limit reached for Far"},
    };
    for (const Case& c : cases) {
        model::Chapter chapter = chapter_of(1600);
        // A valid layer comes first, so the error must name the later bad layer rather than
        // stopping at the first one.
        chapter.layers = {shape("fine", 0.0f, 10.0f), c.layer};
        const auto change = spacing::adjust_vertical_space(chapter, insert(0, 200));
        ASSERT_FALSE(change);
        EXPECT_EQ(change.error().message(), c.message);
    }
}

}  // namespace
