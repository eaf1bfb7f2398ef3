/*
 * Tests `draw_stroke` by painting black strokes into a 16 by 16 white band and comparing the
 * result exactly with a bitmap built pixel by pixel. The expected bitmap comes from
 * `segment_value` coverage passed through `blend_pixel`. The cases check the layer offset, the
 * scale and the band top, round dots and caps, and that overlapping segments keep the maximum
 * coverage. They also check that opacity scales the blend and that non-finite points and bad sizes
 * are skipped.
 */
#include "compositor/draw_stroke.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "compositor/blend_pixel.hpp"

namespace {

using compositor::RgbaBitmap;
using Points = std::vector<model::Point>;

const model::Rgba black{0, 0, 0, 255};
const model::Rgba white{255, 255, 255, 255};

model::Layer layer_with(float x, float y, float opacity) {
    model::Layer layer;
    layer.x = x;
    layer.y = y;
    layer.opacity = opacity;
    return layer;
}

// round(clamp(0.5 + r - dist, 0, 1) * 255) for the distance from the pixel
// centre to the segment a-b (in output pixels).
std::uint8_t segment_value(float px, float py, model::Point a, model::Point b, float r) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The distance is measured from the pixel centre, so pixel (px, py) is sampled at (px + 0.5,
    // py + 0.5).
    const float qx = px + 0.5f - a.x, qy = py + 0.5f - a.y;
    const float len2 = dx * dx + dy * dy;
    // Clamping the projection to [0, 1] measures the distance to the nearest point of the segment,
    // which gives round ends. A zero-length segment takes t = 0, so it becomes a disc around a.
    const float t = len2 > 0.0f ? std::clamp((dx * qx + dy * qy) / len2, 0.0f, 1.0f) : 0.0f;
    const float ex = qx - t * dx, ey = qy - t * dy;
    // The edge is one pixel wide and centred on radius r. With r = 2, a centre 2 away gives 0.5,
    // and round(127.5) stores 128. A centre 2.5 away or more gives 0.
    const float cover = std::clamp(0.5f + r - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::round(cover * 255.0f));
}

// White band with the single segment's coverage blended in black.
RgbaBitmap expected_segment(std::uint32_t size, model::Point a, model::Point b, float r, float opacity) {
    auto bitmap = RgbaBitmap::filled(size, size, white);
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            const std::uint8_t v = segment_value(static_cast<float>(x), static_cast<float>(y), a, b, r);
            // Pixels with zero coverage are never blended, so they stay exactly white. Opacity
            // multiplies the coverage fraction before the blend.
            if (v != 0) compositor::blend_pixel(bitmap.pixel(x, y), black, static_cast<float>(v) * opacity / 255.0f);
        }
    }
    return bitmap;
}

RgbaBitmap drawn(const Points& points, float size, float scale = 1.0f, std::uint32_t top = 0,
                 model::Layer layer = layer_with(0.0f, 0.0f, 1.0f)) {
    // The defaults of scale 1, top 0 and a layer at the origin with opacity 1 make canvas points
    // equal bitmap pixels.
    auto bitmap = RgbaBitmap::filled(16, 16, white);
    compositor::draw_stroke(bitmap, top, scale, layer, points, black, size);
    return bitmap;
}

TEST(DrawStroke, OnePointIsARoundDot) {
    // Layer at (1, 2), point (2, 3), scale 2, band top 4: centre (6, 6), r = 3.
    const auto dot = drawn({{2.0f, 3.0f}}, 3.0f, 2.0f, 4, layer_with(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(dot, expected_segment(16, {6.0f, 6.0f}, {6.0f, 6.0f}, 3.0f, 1.0f));
    // A second identical point forms a zero-length segment, and it must draw the same dot as a
    // single point.
    EXPECT_EQ(drawn({{2.0f, 3.0f}, {2.0f, 3.0f}}, 3.0f, 2.0f, 4, layer_with(1.0f, 2.0f, 1.0f)), dot);
}

TEST(DrawStroke, OverlappingSegmentsTakeTheMaximumNotTheSum) {
    // Back and forth over the same line, and a bend whose segments overlap
    // at the joint: each pixel is blended once with its largest coverage.
    const auto once = drawn({{3.0f, 8.0f}, {12.0f, 8.0f}}, 4.0f);
    EXPECT_EQ(once, expected_segment(16, {3.0f, 8.0f}, {12.0f, 8.0f}, 2.0f, 1.0f));
    // Going back over the same line must not darken it, so each pixel's coverage is not summed
    // across segments.
    EXPECT_EQ(drawn({{3.0f, 8.0f}, {12.0f, 8.0f}, {3.0f, 8.0f}}, 4.0f), once);

    const auto bend = drawn({{3.0f, 3.0f}, {8.0f, 8.0f}, {13.0f, 3.0f}}, 3.0f);
    auto expected = RgbaBitmap::filled(16, 16, white);
    for (std::uint32_t y = 0; y < 16; ++y) {
        for (std::uint32_t x = 0; x < 16; ++x) {
            const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Each pixel takes the larger of the two segments' coverages and is then blended only
            // once.
            const std::uint8_t v = std::max(segment_value(fx, fy, {3.0f, 3.0f}, {8.0f, 8.0f}, 1.5f),
                                            segment_value(fx, fy, {8.0f, 8.0f}, {13.0f, 3.0f}, 1.5f));
            if (v != 0) compositor::blend_pixel(expected.pixel(x, y), black, static_cast<float>(v) / 255.0f);
        }
    }
    EXPECT_EQ(bend, expected);
}

TEST(DrawStroke, OpacityScalesTheBlendFactor) {
    auto bitmap = RgbaBitmap::filled(16, 16, white);
    compositor::draw_stroke(bitmap, 0, 1.0f, layer_with(0.0f, 0.0f, 0.5f), Points{{3.0f, 8.0f}, {12.0f, 8.0f}}, black,
                            4.0f);
    EXPECT_EQ(bitmap, expected_segment(16, {3.0f, 8.0f}, {12.0f, 8.0f}, 2.0f, 0.5f));
    // A fully covered pixel blends at 0.5: 255 * 0.5 = 127.5 rounds to 128.
    EXPECT_EQ(bitmap.at(7, 7), (model::Rgba{128, 128, 128, 255}));
}

TEST(DrawStroke, NonFinitePointsAreLeftOutAndBadSizesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The NaN point is dropped. Its neighbours still join into a zero-length segment at (5, 5),
    // which draws as a dot of radius 2.
    EXPECT_EQ(drawn({{5.0f, 5.0f}, {nan, 1.0f}, {5.0f, 5.0f}}, 4.0f),
              expected_segment(16, {5.0f, 5.0f}, {5.0f, 5.0f}, 2.0f, 1.0f));
    const auto blank = RgbaBitmap::filled(16, 16, white);
    // A size of zero, a negative size, NaN or infinity leaves the band untouched. The size is
    // streamed into the failure message.
    for (const float size : {0.0f, -2.0f, nan, inf}) EXPECT_EQ(drawn({{5.0f, 5.0f}}, size), blank) << size;
    EXPECT_EQ(drawn({}, 4.0f), blank);
    // A stroke whose only point is non-finite draws nothing, like a stroke with no points.
    EXPECT_EQ(drawn({{nan, nan}}, 4.0f), blank);
    EXPECT_EQ(drawn({{-50.0f, 5.0f}}, 4.0f), blank);  // wholly left of the band
}

}  // namespace
