/*
 * Checks bubble geometry: per-shape insets, the body polygon of each shape, the ray exit point on
 * an outline, the merging of pointers (tails) into the body, and the bounds and hit tests built on
 * that outline. Body points are in layer-local coordinates from (0, 0) to (width, height). A
 * pointer tip is given as a fraction of the layer size, so (0.7, 1.5) on a 200x100 layer reaches
 * (140, 150). bubble_bounds and text_layer_contains work in document coordinates, offset by the
 * layer's x and y.
 */
#include "compositor/lettering/bubble_outline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace compositor::lettering {
namespace {

using model::BubbleShape;

// Builds a text layer with id 7 and modern layout on. The bubble flag lets tests build plain text
// with the same box.
model::Layer bubble_outline_text_layer(float x, float y, float w, float h, BubbleShape shape, bool bubble = true) {
    model::Layer layer;
    layer.id = 7;
    layer.x = x;
    layer.y = y;
    layer.width = w;
    layer.height = h;
    model::Text text;
    text.text = "Hi";
    text.size = 20.0f;
    text.bubble = bubble;
    text.style.shape = shape;
    text.style.modern_layout = true;
    layer.kind = text;
    return layer;
}

model::TextStyle& bubble_outline_style_of(model::Layer& layer) { return std::get<model::Text>(layer.kind).style; }

// Builds an enabled pointer. The tip is a fraction of the layer size, not a pixel position.
model::BubbleTail pointer(float tip_x, float tip_y, float width = 36.0f, float bend = 0.0f) {
    return {true, {tip_x, tip_y}, width, bend};
}

struct InsetCase {
    BubbleShape shape;
    float t;
};

// Each inset is the layer size on that axis times the shape's share t, plus the padding. For
// Speech: 300 x 0.15 + 10 = 55 across and 120 x 0.15 + 10 = 28 down. inset_share is 2t, covering
// both sides. Without a bubble the insets are all zero.
TEST(BubbleInsets, AreTheShapeShareOfTheLayerPlusPadding) {
    const std::vector<InsetCase> cases{
        {BubbleShape::Speech, 0.15f},     {BubbleShape::Rounded, 0.0f},    {BubbleShape::Thought, 0.21f},
        {BubbleShape::Shout, 0.23f},      {BubbleShape::Whisper, 0.15f},   {BubbleShape::Narration, 0.0f},
        {BubbleShape::Electronic, 0.21f}, {BubbleShape::Intensity, 0.24f}, {BubbleShape::Impact, 0.22f},
    };
    for (const auto& c : cases) {
        model::Layer layer = bubble_outline_text_layer(5.0f, 6.0f, 300.0f, 120.0f, c.shape);
        bubble_outline_style_of(layer).padding = 10.0f;
        const Insets insets = bubble_insets(layer, bubble_outline_style_of(layer), true);
        EXPECT_EQ(insets.x, 300.0f * c.t + 10.0f) << static_cast<int>(c.shape);
        EXPECT_EQ(insets.y, 120.0f * c.t + 10.0f) << static_cast<int>(c.shape);
        EXPECT_EQ(inset_share(c.shape), 2.0f * c.t);
        EXPECT_EQ(bubble_insets(layer, bubble_outline_style_of(layer), false), Insets{});
    }
}

// Point counts for a 200x100 body; Narration is a bare four-corner rectangle.
TEST(BodyOutline, PointCountsOfEveryShape) {
    const std::vector<std::pair<BubbleShape, std::size_t>> counts{
        {BubbleShape::Speech, 120},    {BubbleShape::Rounded, 36},     {BubbleShape::Thought, 120},
        {BubbleShape::Shout, 40},      {BubbleShape::Whisper, 120},    {BubbleShape::Narration, 4},
        {BubbleShape::Electronic, 64}, {BubbleShape::Intensity, 1080}, {BubbleShape::Impact, 96},
    };
    for (const auto& [shape, count] : counts) {
        EXPECT_EQ(body_outline(200.0f, 100.0f, shape).size(), count) << static_cast<int>(shape);
    }
}

// The corner radius is half of a 30-pixel height, 15, and each of the four corners takes 9 points.
// The first arc starts at the right edge's middle, (200, 15), and turns towards the bottom edge (y
// = 30), around the centre (185, 15).
TEST(BodyOutline, RoundedCornersAreHalfTheHeightOfALowLayer) {
    const auto body = body_outline(200.0f, 30.0f, BubbleShape::Rounded);
    ASSERT_EQ(body.size(), 36u);
    const model::Point centres[] = {{185.0f, 15.0f}, {15.0f, 15.0f}, {15.0f, 15.0f}, {185.0f, 15.0f}};
    for (std::size_t i = 0; i < body.size(); ++i) {
        const model::Point c = centres[i / 9];
        EXPECT_NEAR(std::hypot(body[i].x - c.x, body[i].y - c.y), 15.0f, 1e-4f) << i;
    }
    EXPECT_NEAR(body[0].x, 200.0f, 1e-4f);
    EXPECT_NEAR(body[0].y, 15.0f, 1e-4f);
    EXPECT_NEAR(body[8].y, 30.0f, 1e-4f) << "the first arc ends at the bottom";
    // A tall layer keeps the 20-pixel cap.
    const auto capped = body_outline(200.0f, 300.0f, BubbleShape::Rounded);
    EXPECT_NEAR(capped[0].x, 200.0f, 1e-4f);
    EXPECT_NEAR(capped[0].y, 280.0f, 1e-4f);
}

// A zero-width rounded body puts every point at x = 0.
TEST(BodyOutline, ZeroWidthRoundedLiesOnTheLeftEdge) {
    for (const model::Point& p : body_outline(0.0f, 50.0f, BubbleShape::Rounded)) EXPECT_EQ(p.x, 0.0f);
}

// Reproduces the spike length of point i from an integer hash of i alone. Odd points reach 0.83 to
// 0.865 of the radius and even points reach 0.9 to 1.0, which gives the alternating spikes.
float intensity_factor(std::uint32_t i) {
    std::uint32_t q = i * 73244475u;
    q = (q ^ (q >> 16)) * 73244475u;
    const std::uint32_t v = (q & 65535u) ^ (q >> 16);
    const float u = static_cast<float>(v) / 65535.0f;
    return i % 2 == 1 ? 0.83f + 0.035f * u : 0.9f + 0.1f * u;
}

// Point i lies at angle i / 1080 of a full turn on the ellipse centred at (200, 100), scaled by
// its factor. Repeated calls give identical output because nothing random is involved.
TEST(BodyOutline, IntensitySpikesAreTheSameOnEveryRun) {
    const auto first = body_outline(400.0f, 200.0f, BubbleShape::Intensity);
    EXPECT_EQ(first, body_outline(400.0f, 200.0f, BubbleShape::Intensity));
    for (const std::uint32_t i : {0u, 1u, 2u, 17u, 540u, 1079u}) {
        const float a = static_cast<float>(i) / 1080.0f * 2.0f * std::numbers::pi_v<float>;
        const float f = intensity_factor(i);
        EXPECT_NEAR(first[i].x, 200.0f + 200.0f * f * std::cos(a), 1e-3f) << i;
        EXPECT_NEAR(first[i].y, 100.0f + 100.0f * f * std::sin(a), 1e-3f) << i;
    }
}

// Angle 0 points along +x and pi/2 along +y, which is down in layer space. A ray from outside
// pointing away from the polygon, or any ray against an empty polygon, returns the origin
// unchanged.
TEST(OutlineExitPoint, FindsTheNearestCrossingOrStaysAtTheOrigin) {
    const BubblePolygon square{{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    const model::Point right = outline_exit_point(square, {5.0f, 5.0f}, 0.0f);
    EXPECT_NEAR(right.x, 10.0f, 1e-5f);
    EXPECT_NEAR(right.y, 5.0f, 1e-5f);
    const model::Point down = outline_exit_point(square, {5.0f, 5.0f}, std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(down.x, 5.0f, 1e-5f);
    EXPECT_NEAR(down.y, 10.0f, 1e-5f);
    // From outside, pointing away: no crossing.
    EXPECT_EQ(outline_exit_point(square, {20.0f, 5.0f}, 0.0f), (model::Point{20.0f, 5.0f}));
    EXPECT_EQ(outline_exit_point({}, {1.0f, 2.0f}, 0.3f), (model::Point{1.0f, 2.0f}));
}

// A tip at the centre (100, 50) or at (100, 100.5), half a pixel past the oval's bottom, leaves
// the outline as the body alone.
TEST(BubbleOutline, PointersWhoseTipIsInsideOrOnTheRimAddNothing) {
    model::Layer layer = bubble_outline_text_layer(0.0f, 0.0f, 200.0f, 100.0f, BubbleShape::Speech);
    const auto body = body_outline(200.0f, 100.0f, BubbleShape::Speech);
    bubble_outline_style_of(layer).tail = pointer(0.5f, 0.5f);
    EXPECT_EQ(bubble_outline(layer, bubble_outline_style_of(layer)), BubbleOutline{body});
    // Half a pixel below the bottom of the oval.
    bubble_outline_style_of(layer).tail = pointer(0.5f, 100.5f / 100.0f);
    EXPECT_EQ(bubble_outline(layer, bubble_outline_style_of(layer)), BubbleOutline{body});
    // Disabled pointers are skipped.
    bubble_outline_style_of(layer).tail = pointer(0.7f, 1.5f);
    bubble_outline_style_of(layer).tail.enabled = false;
    EXPECT_EQ(bubble_outline(layer, bubble_outline_style_of(layer)), BubbleOutline{body});
}

// The layer sits at (10, 20), the tip at (140, 150) appears as a vertex, and the bounds grow by
// half the outline width plus 1. Bottom: ceil(150 + 1.5 + 1) = 153. Left and top: floor(-2.5) =
// -3. Right: ceil(202.5) = 203.
TEST(BubbleOutline, DefaultPointerReachesItsTipAndWidensTheBounds) {
    model::Layer layer = bubble_outline_text_layer(10.0f, 20.0f, 200.0f, 100.0f, BubbleShape::Speech);
    bubble_outline_style_of(layer).tail = pointer(0.7f, 1.5f);
    bubble_outline_style_of(layer).outline_width = 3.0f;
    const BubbleOutline outline = bubble_outline(layer, bubble_outline_style_of(layer));
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_NE(std::find(outline[0].begin(), outline[0].end(), model::Point{140.0f, 150.0f}), outline[0].end());
    const auto bounds = bubble_bounds(layer);
    EXPECT_EQ(bounds.y + bounds.height, 20.0f + std::ceil(150.0f + 3.0f / 2.0f + 1.0f));
    EXPECT_EQ(bounds.x, 10.0f + std::floor(0.0f - 2.5f));
    EXPECT_EQ(bounds.y, 20.0f + std::floor(0.0f - 2.5f));
    EXPECT_EQ(bounds.x + bounds.width, 10.0f + std::ceil(200.0f + 2.5f));
    // The pointer's tip is hit; a point beside the bubble is not.
    EXPECT_TRUE(text_layer_contains(layer, {10.0f + 140.0f, 20.0f + 150.0f}));
    EXPECT_TRUE(text_layer_contains(layer, {10.0f + 130.0f, 20.0f + 120.0f}));
    EXPECT_FALSE(text_layer_contains(layer, {10.0f + 20.0f, 20.0f + 140.0f}));
}

// Two pointers with different tips give two merged polygons. An extra pointer identical to the
// main one is dropped, leaving a single polygon.
TEST(BubbleOutline, EachPointerGivesOneMergedPolygonAndDuplicatesAreDropped) {
    model::Layer layer = bubble_outline_text_layer(0.0f, 0.0f, 200.0f, 100.0f, BubbleShape::Speech);
    bubble_outline_style_of(layer).tail = pointer(0.7f, 1.5f);
    bubble_outline_style_of(layer).extra_tails = {pointer(-0.4f, 0.2f)};
    EXPECT_EQ(bubble_outline(layer, bubble_outline_style_of(layer)).size(), 2u);
    bubble_outline_style_of(layer).extra_tails = {pointer(0.7f, 1.5f)};
    EXPECT_EQ(bubble_outline(layer, bubble_outline_style_of(layer)).size(), 1u);
}

// The outline stays the plain layer rectangle despite two pointers. The bounds grow by g = 2 on
// every side: x = 3.5 - 2 = 1.5, width = 202 + 2 = 204, height = 82 + 2 = 84.
TEST(BubbleOutline, NarrationIgnoresPointers) {
    model::Layer layer = bubble_outline_text_layer(3.5f, 4.0f, 200.0f, 80.0f, BubbleShape::Narration);
    bubble_outline_style_of(layer).tail = pointer(0.7f, 1.5f);
    bubble_outline_style_of(layer).extra_tails = {pointer(-1.0f, 0.5f)};
    const BubbleOutline outline = bubble_outline(layer, bubble_outline_style_of(layer));
    EXPECT_EQ(outline, (BubbleOutline{{{0.0f, 0.0f}, {200.0f, 0.0f}, {200.0f, 80.0f}, {0.0f, 80.0f}}}));
    const float g = 2.0f * 0.5f + 1.0f;
    const auto bounds = bubble_bounds(layer);
    EXPECT_EQ(bounds.x, 3.5f + std::floor(-g));
    EXPECT_EQ(bounds.y, 4.0f + std::floor(-g));
    EXPECT_EQ(bounds.width, std::ceil(200.0f + g) - std::floor(-g));
    EXPECT_EQ(bounds.height, std::ceil(80.0f + g) - std::floor(-g));
}

// A Thought pointer yields the body plus three 24-point circles. Each radius is read across
// opposite points 0 and 12 and must shrink.
TEST(BubbleOutline, ThoughtPointersAreThreeShrinkingCircles) {
    model::Layer layer = bubble_outline_text_layer(0.0f, 0.0f, 200.0f, 100.0f, BubbleShape::Thought);
    bubble_outline_style_of(layer).tail = pointer(0.7f, 2.0f, 10.0f);
    const BubbleOutline outline = bubble_outline(layer, bubble_outline_style_of(layer));
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0], body_outline(200.0f, 100.0f, BubbleShape::Thought));
    float previous = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < 4; ++i) {
        ASSERT_EQ(outline[i].size(), 24u);
        const float radius = (outline[i][0].x - outline[i][12].x) / 2.0f;
        EXPECT_LT(radius, previous);
        EXPECT_GE(radius, 1.0f - 1e-4f);
        previous = radius;
    }
    // The last circle sits on the tip; the smallest radius is max(1, min(0.08 x 10, ...)).
    EXPECT_NEAR((outline[3][0].x + outline[3][12].x) / 2.0f, 140.0f, 1e-3f);
    EXPECT_NEAR((outline[3][6].y + outline[3][18].y) / 2.0f, 200.0f, 1e-3f);
    EXPECT_NEAR(previous, 1.0f, 1e-4f);
}

// A 500-pixel pointer on a Shout layer produces the same outline as one 0.65 x 100 = 65 pixels
// wide, so the width is capped relative to the layer height. The bend of 0.4 is kept in both.
TEST(BubbleOutline, VeryWidePointersAreNarrowedToTheLimit) {
    model::Layer layer = bubble_outline_text_layer(0.0f, 0.0f, 200.0f, 100.0f, BubbleShape::Shout);
    bubble_outline_style_of(layer).tail = pointer(0.7f, 1.5f, 500.0f, 0.4f);
    const BubbleOutline wide = bubble_outline(layer, bubble_outline_style_of(layer));
    bubble_outline_style_of(layer).tail.width = 100.0f * 0.65f;
    EXPECT_EQ(wide, bubble_outline(layer, bubble_outline_style_of(layer)));
    // Width 0 still opens a small gap: the pointer reaches its tip.
    bubble_outline_style_of(layer).tail.width = 0.0f;
    const BubbleOutline thin = bubble_outline(layer, bubble_outline_style_of(layer));
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_GT(thin[0].size(), body_outline(200.0f, 100.0f, BubbleShape::Shout).size());
    EXPECT_NE(std::find(thin[0].begin(), thin[0].end(), model::Point{140.0f, 150.0f}), thin[0].end());
}

// Electronic pointers are appended as a zigzag. The tip is the fifth point from the end and
// appears twice in a row.
TEST(BubbleOutline, ElectronicPointerIsAZigzagEndingAtTheTip) {
    model::Layer layer = bubble_outline_text_layer(0.0f, 0.0f, 200.0f, 100.0f, BubbleShape::Electronic);
    bubble_outline_style_of(layer).tail = pointer(0.7f, 1.5f);
    const BubbleOutline outline = bubble_outline(layer, bubble_outline_style_of(layer));
    ASSERT_EQ(outline.size(), 1u);
    const auto& merged = outline[0];
    // O, the kept rim points, P, four side points from P, four from O reversed.
    const std::size_t tip_index = merged.size() - 5;
    EXPECT_NEAR(merged[tip_index].x, 140.0f, 1e-3f);
    EXPECT_NEAR(merged[tip_index].y, 150.0f, 1e-3f);
    EXPECT_EQ(merged[tip_index], merged[tip_index + 1]);
}

// A default style with auto_fit and preset 4 counts as legacy. Its bounds are exactly the layer
// rectangle, while hits still follow the rounded outline, so (10.5, 10.5) in the corner misses.
// Turning on modern_layout, or using padding 13, makes the style non-legacy.
TEST(BubbleBounds, LegacyStylesUseTheLayerRectButHitTheRoundedOutline) {
    model::Layer layer = bubble_outline_text_layer(10.0f, 10.0f, 200.0f, 100.0f, BubbleShape::Rounded);
    bubble_outline_style_of(layer) = model::TextStyle{};
    bubble_outline_style_of(layer).auto_fit = true;
    bubble_outline_style_of(layer).preset_id = 4;
    ASSERT_TRUE(is_legacy_style(bubble_outline_style_of(layer)));
    EXPECT_EQ(bubble_bounds(layer), (geometry::Rect{10.0f, 10.0f, 200.0f, 100.0f}));
    EXPECT_FALSE(text_layer_contains(layer, {10.5f, 10.5f})) << "outside the rounded corner";
    EXPECT_TRUE(text_layer_contains(layer, {110.0f, 60.0f}));
    bubble_outline_style_of(layer).modern_layout = true;
    EXPECT_FALSE(is_legacy_style(bubble_outline_style_of(layer)));
    bubble_outline_style_of(layer).modern_layout = false;
    bubble_outline_style_of(layer).padding = 13.0f;
    EXPECT_FALSE(is_legacy_style(bubble_outline_style_of(layer)));
}

// Plain text and shape layers use their rectangle, with edges inclusive: (31, 42) hits and (31.01,
// 42) misses.
TEST(BubbleBounds, PlainTextAndOtherLayersUseTheirRect) {
    model::Layer plain = bubble_outline_text_layer(1.0f, 2.0f, 30.0f, 40.0f, BubbleShape::Speech, false);
    EXPECT_EQ(bubble_bounds(plain), (geometry::Rect{1.0f, 2.0f, 30.0f, 40.0f}));
    EXPECT_TRUE(text_layer_contains(plain, {1.0f, 2.0f}));
    EXPECT_TRUE(text_layer_contains(plain, {31.0f, 42.0f}));
    EXPECT_FALSE(text_layer_contains(plain, {31.01f, 42.0f}));
    model::Layer shape = plain;
    shape.kind = model::Shape{};
    EXPECT_EQ(bubble_bounds(shape), (geometry::Rect{1.0f, 2.0f, 30.0f, 40.0f}));
    EXPECT_TRUE(text_layer_contains(shape, {1.0f, 2.0f}));
}

}  // namespace
}  // namespace compositor::lettering
