/*
 * Tests conversion between a bubble's pointer tips and tips in chapter pixels; the text style
 * stores the tips as fractions of the layer's rectangle. bubble_pointer_tips lists the enabled
 * pointers, with index 0 for the main tail and k + 1 for extra tail k. set_bubble_pointer_tips
 * writes tips back into the same fractions, and nearest_point picks the tip the pointer can grab
 * at a given zoom.
 */
#include <gtest/gtest.h>

#include "app/canvas/pointer_tips.hpp"
#include "canvas_fixtures.hpp"

namespace {

using app::canvas::PointerTip;

model::Layer bubble(model::BubbleShape shape = model::BubbleShape::Speech) {
    // The layer is 400 by 100 at (100, 200); the main tail is off, extra tails 0 and 2 are on, and
    // extra tail 1 is off.
    model::Layer layer = canvas_test::shape(1, 100, 200, 400, 100);
    model::Text text{.text = "Hi", .color = {0, 0, 0, 255}, .size = 38, .bubble = true, .style = {}};
    text.style.shape = shape;
    text.style.tail.enabled = false;
    text.style.extra_tails = {{.enabled = true, .tip = {0.5f, 1.5f}, .width = 30, .bend = 0},
                              {.enabled = false, .tip = {0.0f, 0.0f}, .width = 30, .bend = 0},
                              {.enabled = true, .tip = {-0.25f, 0.5f}, .width = 30, .bend = 0}};
    layer.kind = text;
    return layer;
}

const model::TextStyle& style(const model::Layer& layer) { return std::get<model::Text>(layer.kind).style; }

TEST(PointerTips, ListsTheEnabledPointersInChapterPixels) {
    // Extra tail 0 at (0.5, 1.5) becomes (100 + 0.5 × 400, 200 + 1.5 × 100) = (300, 350) with
    // index 1, and extra tail 2 at (−0.25, 0.5) becomes (0, 250) with index 3.
    EXPECT_EQ(app::canvas::bubble_pointer_tips(bubble()),
              (std::vector<PointerTip>{{1, {300, 350}}, {3, {0, 250}}}));
}

TEST(PointerTips, NarrationBoxesAndPlainTextHaveNone) {
    // A narration shape, a text layer with bubble off and a non-text layer each give no tips.
    EXPECT_TRUE(app::canvas::bubble_pointer_tips(bubble(model::BubbleShape::Narration)).empty());
    model::Layer plain = bubble();
    std::get<model::Text>(plain.kind).bubble = false;
    EXPECT_TRUE(app::canvas::bubble_pointer_tips(plain).empty());
    EXPECT_TRUE(app::canvas::bubble_pointer_tips(canvas_test::shape(2, 0, 0, 10, 10)).empty());
}

TEST(PointerTips, WritesBackOnlyEnabledPointersThatExist) {
    model::Layer layer = bubble();
    // Index 1 at (500, 400) is stored as ((500 − 100) / 400, (400 − 200) / 100) = (1, 2). Indices
    // 0 and 2 name disabled pointers and index 9 has no tail, so those are ignored. Extra tail 2,
    // which has no entry in the list, keeps its tip.
    const std::vector<PointerTip> tips{{0, {500, 500}}, {1, {500, 400}}, {2, {500, 400}}, {9, {1, 1}}};
    app::canvas::set_bubble_pointer_tips(tips, layer);
    EXPECT_EQ(style(layer).tail.tip, (model::Point{0.7f, 1.5f}));  // disabled main pointer
    EXPECT_EQ(style(layer).extra_tails[0].tip, (model::Point{1.0f, 2.0f}));
    EXPECT_EQ(style(layer).extra_tails[1].tip, (model::Point{0.0f, 0.0f}));  // disabled
    EXPECT_EQ(style(layer).extra_tails[2].tip, (model::Point{-0.25f, 0.5f}));
}

TEST(PointerTips, FarTipsAreLimitedToTenMillionPixels) {
    model::Layer layer = bubble();
    const std::vector<PointerTip> tips{{1, {1e12f, -1e12f}}};
    app::canvas::set_bubble_pointer_tips(tips, layer);
    // The stored fractions come out as ten million divided by the width and by the height.
    EXPECT_EQ(style(layer).extra_tails[0].tip, (model::Point{1e7f / 400.0f, -1e7f / 100.0f}));
}

TEST(NearestPoint, GrabsWithinTwelveScreenPointsInclusiveAndPrefersTheEarlierOnATie) {
    const std::vector<PointerTip> tips{{0, {100, 100}}, {1, {124, 100}}};
    // Zoom 0.5: 24 chapter pixels are 12 points.
    const auto at_limit = app::canvas::nearest_point(tips, {100, 124}, 0.5f);
    ASSERT_TRUE(at_limit);
    EXPECT_EQ(at_limit->index, 0u);
    EXPECT_FLOAT_EQ(at_limit->screen_distance, 12.0f);
    // A tenth of a chapter pixel past the limit no longer grabs.
    EXPECT_FALSE(app::canvas::nearest_point(tips, {100, 124.1f}, 0.5f));

    // (112, 100) is 12 from both tips at zoom 1, and index 0, listed first, wins; (120, 100) is
    // nearer to tip 1.
    const auto between = app::canvas::nearest_point(tips, {112, 100}, 1.0f);
    ASSERT_TRUE(between);
    EXPECT_EQ(between->index, 0u);
    EXPECT_EQ(app::canvas::nearest_point(tips, {120, 100}, 1.0f)->index, 1u);
}

}  // namespace
