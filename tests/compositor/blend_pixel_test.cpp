/*
 * Checks pixel compositing. blend_pixel lays a straight-alpha colour over one RGBA8 pixel with a
 * strength factor. composite_over lays one bitmap on another at an offset. layer_pixel_rect turns
 * a layer's position and size into a pixel rectangle inside a band of rows.
 */
#include "compositor/blend_pixel.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "compositor/layer_pixel_rect.hpp"

namespace {

using Pixel = std::array<std::uint8_t, 4>;

struct BlendCase {
    const char* name;
    Pixel pixel;
    model::Rgba colour;
    float factor;
    Pixel expected;
};

TEST(BlendPixel, StraightAlphaSourceOverRoundedHalfAwayFromZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases trace a = colour alpha / 255 * factor, clamped to [0, 1], and out alpha = a + d *
    // (1 - a), with d the pixel's alpha. Each channel is (c * a + p * d * (1 - a)) / out. A factor
    // of zero, below zero or NaN, or a zero colour alpha, leaves every byte untouched, alpha
    // included.
    const std::vector<BlendCase> cases = {
        // a = 0.5 over opaque white: G = B = 255 * 0.5 = 127.5, rounded up.
        {"half red over white", {255, 255, 255, 255}, {255, 0, 0, 255}, 0.5f, {255, 128, 128, 255}},
        {"factor 0", {1, 2, 3, 4}, {255, 0, 0, 255}, 0.0f, {1, 2, 3, 4}},
        {"negative factor", {1, 2, 3, 4}, {255, 0, 0, 255}, -1.0f, {1, 2, 3, 4}},
        {"NaN factor", {1, 2, 3, 4}, {255, 0, 0, 255}, nan, {1, 2, 3, 4}},
        {"transparent colour", {1, 2, 3, 4}, {255, 0, 0, 0}, 1.0f, {1, 2, 3, 4}},
        // d = 0: out = a, each channel (c * a) / a = c, A = a * 255.
        {"onto transparent", {9, 9, 9, 0}, {10, 20, 30, 200}, 1.0f, {10, 20, 30, 200}},
        // a = clamp(128 / 255 * 2) = 1: the colour replaces the pixel.
        {"factor above 1 saturates", {0, 0, 255, 255}, {255, 0, 0, 128}, 2.0f, {255, 0, 0, 255}},
        // a = 0.6, d = 100/255, out = 0.4d + 0.6 = 193/255;
        // R = 153 / out = 202.15, B = 255 * d * 0.4 / out = 52.85, A = 193.
        {"over half-transparent", {0, 0, 255, 100}, {255, 0, 0, 255}, 0.6f, {202, 0, 53, 193}},
        {"opaque stays opaque", {0, 0, 0, 255}, {255, 255, 255, 3}, 1.0f, {3, 3, 3, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pixel pixel = c.pixel;
        compositor::blend_pixel(std::span<std::uint8_t, 4>(pixel), c.colour, c.factor);
        EXPECT_EQ(pixel, c.expected);
    }
}

TEST(CompositeOver, BlendsTheOverlapOnly) {
    auto target = compositor::RgbaBitmap::filled(3, 2, {255, 255, 255, 255});
    auto source = compositor::RgbaBitmap::filled(2, 2, {0, 0, 0, 255});
    source.set(1, 1, {0, 0, 0, 0});
    compositor::composite_over(target, source, 2, -1);  // only source (0, 1) lands, on (2, 0)
    auto expected = compositor::RgbaBitmap::filled(3, 2, {255, 255, 255, 255});
    expected.set(2, 0, {0, 0, 0, 255});
    EXPECT_EQ(target, expected);
}

model::Layer layer_at(float x, float y, float width, float height) {
    model::Layer layer;
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    return layer;
}

struct RectCase {
    const char* name;
    std::uint32_t top;
    float scale;
    model::Layer layer;
    compositor::PixelRect expected;
};

TEST(LayerPixelRect, CoversWholePixelsClampedToTheBand) {
    const auto band = compositor::RgbaBitmap::zeroed(100, 50);
    // PixelRect reads as left, top, right, bottom with exclusive ends. Layer coordinates are
    // multiplied by scale, moved up by top, widened outward to whole pixels and clamped to the 100
    // x 50 band. So 10.2 + 5.1 = 15.3 becomes 10..16, and y 15 * 2 - 20 = 10. A NaN x gives both
    // left and right 0.
    const std::vector<RectCase> cases = {
        {"fractional edges widen", 0, 1.0f, layer_at(10.2f, 3.5f, 5.1f, 2.0f), {10, 3, 16, 6}},
        {"scaled and shifted up", 20, 2.0f, layer_at(5.0f, 15.0f, 10.0f, 10.0f), {10, 10, 30, 30}},
        {"above the band", 100, 1.0f, layer_at(0.0f, 0.0f, 10.0f, 10.0f), {0, 0, 10, 0}},
        {"below the band", 0, 1.0f, layer_at(0.0f, 60.0f, 10.0f, 10.0f), {0, 50, 10, 50}},
        {"wider than the band", 0, 1.0f, layer_at(-5.0f, 0.0f, 500.0f, 10.0f), {0, 0, 100, 10}},
        {"NaN position", 0, 1.0f, layer_at(std::nanf(""), 0.0f, 10.0f, 10.0f), {0, 0, 0, 10}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rect = compositor::layer_pixel_rect(band, c.top, c.scale, c.layer);
        EXPECT_EQ(rect, c.expected);
    }
    // A rectangle clamped to zero height counts as empty.
    EXPECT_TRUE(compositor::layer_pixel_rect(band, 100, 1.0f, layer_at(0.0f, 0.0f, 10.0f, 10.0f)).empty());
}

}  // namespace
