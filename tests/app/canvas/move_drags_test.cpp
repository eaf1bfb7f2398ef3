/*
 * Tests the two steps of a corner resize on the canvas. corner_grab looks for a layer corner
 * within twelve screen points of a press and returns the opposite corner as anchor, the layer id
 * and the starting width-to-height ratio. resized_rect then builds the new rectangle from that
 * anchor, the ratio and the pointer. It flips across the anchor, keeps at least one pixel, caps
 * the size, and keeps the ratio when Shift is held.
 */
#include <gtest/gtest.h>

#include "app/canvas/move_drags.hpp"
#include "canvas_fixtures.hpp"

namespace {

using app::canvas::corner_grab;
using app::canvas::resized_rect;

TEST(CornerGrab, EachCornerAnchorsTheOppositeOne) {
    // The layer spans x 100 to 300 and y 100 to 200, so its ratio is 200 / 100 = 2; the last case
    // presses 5 pixels outside the bottom-right corner.
    const model::Layer layer = canvas_test::shape(1, 100, 100, 200, 100);
    const struct {
        model::Point press;
        model::Point anchor;
    } cases[] = {
        {{100, 100}, {300, 200}},
        {{300, 100}, {100, 200}},
        {{100, 200}, {300, 100}},
        {{305, 205}, {100, 100}},
    };
    for (const auto& c : cases) {
        const auto grabbed = corner_grab(layer, c.press, 1.0f);
        ASSERT_TRUE(grabbed);
        EXPECT_EQ(grabbed->anchor, c.anchor);
        EXPECT_EQ(grabbed->layer_id, 1u);
        EXPECT_FLOAT_EQ(grabbed->aspect_ratio, 2.0f);
    }
}

TEST(CornerGrab, ExactlyTwelvePointsAwayIsNotAGrab) {
    const model::Layer layer = canvas_test::shape(1, 100, 100, 200, 100);
    // (100, 76) is exactly 24 pixels above the top-left corner and misses, while 23.5 pixels is in
    // reach.
    EXPECT_FALSE(corner_grab(layer, {100, 76}, 0.5f));  // 24 pixels at zoom 0.5
    EXPECT_TRUE(corner_grab(layer, {100, 76.5f}, 0.5f));
}

TEST(CornerGrab, OnATinyLayerTheLastCornerInReachWins) {
    const model::Layer layer = canvas_test::shape(1, 100, 100, 10, 10);
    // At zoom 0.1 the reach is 120 pixels, so all four corners of the 10 by 10 layer are in reach
    // of its centre.
    const auto grabbed = corner_grab(layer, {105, 105}, 0.1f);
    ASSERT_TRUE(grabbed);
    EXPECT_EQ(grabbed->anchor, (model::Point{100, 100}));  // the bottom-right corner was grabbed
}

TEST(ResizedRect, FlipsAcrossTheAnchorAndNeverGoesBelowOnePixel) {
    const struct {
        model::Point pointer;
        geometry::Rect expected;
    } cases[] = {
        {{300, 250}, {100, 100, 200, 150}},
        {{40, 250}, {40, 100, 60, 150}},
        {{40, 20}, {40, 20, 60, 80}},
        {{100, 100}, {100, 100, 1, 1}},
        {{100.5f, 99.5f}, {100, 99, 1, 1}},
        {{100000, 300000}, {100, 100, 16384, 200000}},
    };
    // With anchor (100, 100), pointer (40, 250) flips left to x 40 and width 60, and a pointer on
    // the anchor gives 1 by 1. (100.5, 99.5) gives 1 by 1 at y 99, and a far pointer caps the
    // width at 16384 and the height at 200000.
    for (const auto& c : cases) EXPECT_EQ(resized_rect({100, 100}, 2.0f, c.pointer, false), c.expected);
}

TEST(ResizedRect, ShiftKeepsTheRatioTheDragStartedWith) {
    // With ratio 2 the width sets the height in both cases: pointer (300, 900) gives 200 by 100,
    // and pointer (0, 0) gives 100 by 50, placed above and left of the anchor at (0, 50).
    EXPECT_EQ(resized_rect({100, 100}, 2.0f, {300, 900}, true), (geometry::Rect{100, 100, 200, 100}));
    EXPECT_EQ(resized_rect({100, 100}, 2.0f, {0, 0}, true), (geometry::Rect{0, 50, 100, 50}));
    // The height follows the width before the width is capped.
    EXPECT_EQ(resized_rect({0, 0}, 0.05f, {20000, 10}, true), (geometry::Rect{0, 0, 16384, 200000}));
}

}  // namespace
