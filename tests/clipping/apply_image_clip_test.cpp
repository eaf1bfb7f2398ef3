/*
 * Tests for apply_image_clip, which cuts a bitmap to a selection mask, shades a band along the
 * mask's border and then lays an optional backing. The band depends on the pattern (hard, fade or
 * dotted), the contour (inside, centre or outside the border), its width and a background colour.
 * shaded recomputes each expected pixel from the band's definitions, using the fixture's distances
 * to the border. Settings that come down to a plain cut-out, and refused clips, are checked
 * separately; a refused clip must leave the bitmap unchanged.
 */
#include "clipping/apply_image_clip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"
#include "cutout/backing.hpp"

namespace {

using compositor::RgbaBitmap;
using model::EdgeContour;
using model::EdgePattern;

// The fixture: 10 x 5 pixels, columns 0..4 selected. Every row is alike, so the
// distance to the border in eighths of a pixel is 4 beside it and 8 more per
// column away, up to the cap.
constexpr std::uint32_t fixture_width = 10;
constexpr std::uint32_t fixture_height = 5;
constexpr std::uint32_t selected_columns = 5;

// A mask with the first `columns` of every row selected. Bits are indexed row-major as y * width +
// x, computed in 64 bits.
std::shared_ptr<const model::SelectionMask> left_half_mask(std::uint32_t width, std::uint32_t height,
                                                           std::uint32_t columns) {
    auto mask = clipping::empty_mask(width, height).value();
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < columns; ++x) clipping::set_mask_bit(mask, std::uint64_t{y} * width + x);
    }
    return std::make_shared<const model::SelectionMask>(std::move(mask));
}

// The distance in eighths of a pixel from pixel x to the border. With 5 columns, x = 4 and x = 5
// give 4, and x = 0 and x = 9 give 36, unless the cap is lower.
std::uint16_t distance_in_row(std::uint32_t x, std::uint32_t columns, std::uint32_t cap) {
    const std::uint32_t steps = x < columns ? columns - 1 - x : x - columns;
    return static_cast<std::uint16_t>(std::min(4 + 8 * steps, cap));
}

// Every channel varies with x or y, so a pixel taken from the wrong place shows up. Alpha falls by
// 9 per column and 13 per row, with its lowest value at 122. Pixel (3, 1) is fully transparent, to
// test a selected pixel with alpha 0.
RgbaBitmap fixture_bitmap(std::uint32_t width, std::uint32_t height) {
    RgbaBitmap bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto a = static_cast<std::uint8_t>(x == 3 && y == 1 ? 0 : 255 - 9 * x - 13 * y);
            bitmap.set(x, y,
                       {static_cast<std::uint8_t>(25 * x), static_cast<std::uint8_t>(40 * y + 7),
                        static_cast<std::uint8_t>(200 - 11 * x), a});
        }
    }
    return bitmap;
}

// By default the band background has alpha 200, and the dots use cells 2 pixels wide.
model::EdgeSettings edge_of(EdgePattern pattern, std::uint16_t width, EdgeContour contour,
                            model::Rgba background = {250, 240, 10, 200}, std::uint16_t dot_scale = 2) {
    model::EdgeSettings edge;
    edge.pattern = pattern;
    edge.width = width;
    edge.contour = contour;
    edge.dot_scale = dot_scale;
    edge.background = background;
    return edge;
}

// This rounds to the nearest value and clamps it into 0 to 255.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)); }

// One pixel of the edge band, straight from the definitions: the signed
// distance, the position u across the band, the pattern's coverage v, then the
// image over the background band.
model::Rgba shaded(const model::EdgeSettings& e, model::Rgba p, std::uint16_t t, bool selected, std::uint32_t x,
                   std::uint32_t y) {
    const float w = static_cast<float>(e.width);
    // o is where the band starts, in pixels from the border: at the border for Inside, half the
    // width outward for Center, the full width outward for Outside.
    const float o = e.contour == EdgeContour::Inside ? 0.0f : e.contour == EdgeContour::Center ? -w / 2.0f : -w;
    // s is the signed distance in pixels, positive inside the selection and negative outside it.
    const float s = selected ? static_cast<float>(t) / 8.0f : -static_cast<float>(t) / 8.0f;
    // u runs from 0 at the band's outer end to 1 at its inner end. For Center, width 4 and t = 4
    // on a selected pixel: s = 0.5, o = -2, so u = 2.5 / 4 = 0.625.
    const float u = std::clamp((s - o) / w, 0.0f, 1.0f);
    float v = 0.0f;
    if (e.pattern == EdgePattern::Hard) {
        v = u >= 0.5f ? 1.0f : 0.0f;
    } else if (e.pattern == EdgePattern::Fade) {
        // A smooth step: 0 and 1 at the ends, 0.5 at the middle.
        v = u * u * (3.0f - 2.0f * u);
    } else if (u == 0.0f || u == 1.0f) {
        v = u;
    } else {
        const float c = static_cast<float>(e.dot_scale);
        // Odd rows of dot cells are shifted by half a cell.
        const float shift =
            static_cast<std::uint32_t>(std::floor(static_cast<float>(y) / c)) % 2 == 1 ? c / 2.0f : 0.0f;
        const float dx = std::fmod(static_cast<float>(x) + 0.5f + shift, c) - c / 2.0f;
        const float dy = std::fmod(static_cast<float>(y) + 0.5f, c) - c / 2.0f;
        // The radius grows with the square root of u, so a dot's area grows in line with u. At u =
        // 1 it reaches half the cell's diagonal and covers the whole cell.
        const float radius = std::sqrt(u) * c * 0.70710677f;
        v = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
    }
    // The image's own alpha is scaled by the pattern's coverage.
    const float a = static_cast<float>(p.a) / 255.0f * v;
    // The background fills what neither the image nor the pattern covers. It is weighted by 4u(1 -
    // u), which is 0 at both ends of the band and 1 in its middle, and by the background's alpha.
    const float b = (1.0f - a) * (1.0f - v) * (4.0f * u * (1.0f - u)) * static_cast<float>(e.background.a) / 255.0f;
    const float total = a + b;
    // A pixel with no coverage is all zero bytes, not its old colour at alpha 0.
    if (total <= 0.0f) return {0, 0, 0, 0};
    auto mix = [&](std::uint8_t bg, std::uint8_t px) {
        // The colour is the average of background and image, weighted by b and a, and the alpha is
        // their sum.
        return channel((static_cast<float>(bg) * b + static_cast<float>(px) * a) / total);
    };
    return {mix(e.background.r, p.r), mix(e.background.g, p.g), mix(e.background.b, p.b), channel(total * 255.0f)};
}

// A trace label so a failing combination can be told apart.
std::string name_of(const model::EdgeSettings& e) {
    return "pattern " + std::to_string(static_cast<int>(e.pattern)) + ", contour " +
           std::to_string(static_cast<int>(e.contour)) + ", width " + std::to_string(e.width) + ", background alpha " +
           std::to_string(e.background.a);
}

// Every combination of pattern, contour and width 1, 3 or 4, checked pixel by pixel against
// shaded.
TEST(ApplyImageClip, ShadesTheEdgeBandByPatternAndContour) {
    const auto mask = left_half_mask(fixture_width, fixture_height, selected_columns);
    const RgbaBitmap source = fixture_bitmap(fixture_width, fixture_height);
    for (const EdgePattern pattern : {EdgePattern::Hard, EdgePattern::Fade, EdgePattern::Dotted}) {
        for (const EdgeContour contour : {EdgeContour::Inside, EdgeContour::Center, EdgeContour::Outside}) {
            for (const std::uint16_t width : {1, 3, 4}) {
                const model::EdgeSettings edge = edge_of(pattern, width, contour);
                SCOPED_TRACE(name_of(edge));
                RgbaBitmap bitmap = source;
                ASSERT_TRUE(clipping::apply_image_clip(bitmap, {mask, edge}).has_value());
                // The expected distances stop at the band width plus 2 pixels, in eighths: width 1
                // caps at 24, so x = 0 gets 24 instead of 36.
                const std::uint32_t cap = std::uint32_t{width} * 8 + 16;
                for (std::uint32_t y = 0; y < fixture_height; ++y) {
                    for (std::uint32_t x = 0; x < fixture_width; ++x) {
                        const model::Rgba expected =
                            shaded(edge, source.at(x, y), distance_in_row(x, selected_columns, cap),
                                   x < selected_columns, x, y);
                        EXPECT_EQ(bitmap.at(x, y), expected) << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(ApplyImageClip, PlainCutOutHidesOnlyUnselectedPixels) {
    const auto mask = left_half_mask(fixture_width, fixture_height, selected_columns);
    const RgbaBitmap source = fixture_bitmap(fixture_width, fixture_height);
    // Each of these comes down to a plain cut: a zero width leaves no band, and so does a hard
    // edge with a transparent background. With Center, u >= 0.5 holds exactly on selected pixels,
    // so the hard step matches the mask.
    const model::EdgeSettings plain_edges[] = {
        edge_of(EdgePattern::Fade, 0, EdgeContour::Outside),
        edge_of(EdgePattern::Dotted, 0, EdgeContour::Inside),
        edge_of(EdgePattern::Hard, 20, EdgeContour::Center, {250, 240, 10, 0}),
        edge_of(EdgePattern::Hard, 512, EdgeContour::Center, {0, 0, 0, 0}),
    };
    for (const model::EdgeSettings& edge : plain_edges) {
        SCOPED_TRACE(name_of(edge));
        RgbaBitmap bitmap = source;
        ASSERT_TRUE(clipping::apply_image_clip(bitmap, {mask, edge}).has_value());
        for (std::uint32_t y = 0; y < fixture_height; ++y) {
            for (std::uint32_t x = 0; x < fixture_width; ++x) {
                // Selected pixels keep their exact bytes, even a transparent one.
                const model::Rgba expected = x < selected_columns ? source.at(x, y) : model::Rgba{0, 0, 0, 0};
                EXPECT_EQ(bitmap.at(x, y), expected) << x << ", " << y;
            }
        }
    }
}

// With Outside, every selected pixel has u = 1, so v = 1 and b = 0 and the image shows unchanged.
// The one exception is the transparent pixel (3, 1): its total is 0, so it becomes zero bytes.
TEST(ApplyImageClip, OutsideContourKeepsSelectedPixelsExactly) {
    const auto mask = left_half_mask(fixture_width, fixture_height, selected_columns);
    const RgbaBitmap source = fixture_bitmap(fixture_width, fixture_height);
    for (const EdgePattern pattern : {EdgePattern::Hard, EdgePattern::Fade, EdgePattern::Dotted}) {
        RgbaBitmap bitmap = source;
        ASSERT_TRUE(clipping::apply_image_clip(bitmap, {mask, edge_of(pattern, 3, EdgeContour::Outside)}).has_value());
        for (std::uint32_t y = 0; y < fixture_height; ++y) {
            for (std::uint32_t x = 0; x < selected_columns; ++x) {
                const model::Rgba expected = source.at(x, y).a == 0 ? model::Rgba{0, 0, 0, 0} : source.at(x, y);
                EXPECT_EQ(bitmap.at(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST(ApplyImageClip, InsideFadeKeepsDeepPixelsAndHidesEverythingOutside) {
    // 30 x 1, columns 0..24 selected, a fade 10 pixels wide inside the border.
    const auto mask = left_half_mask(30, 1, 25);
    const RgbaBitmap source = RgbaBitmap::filled(30, 1, {10, 20, 30, 255});
    RgbaBitmap bitmap = source;
    const model::EdgeSettings edge = edge_of(EdgePattern::Fade, 10, EdgeContour::Inside, {255, 255, 255, 0});
    ASSERT_TRUE(clipping::apply_image_clip(bitmap, {mask, edge}).has_value());
    for (std::uint32_t x = 0; x <= 14; ++x) EXPECT_EQ(bitmap.at(x, 0), source.at(x, 0)) << x;
    for (std::uint32_t x = 15; x < 25; ++x) EXPECT_LT(bitmap.at(x, 0).a, bitmap.at(x - 1, 0).a) << x;
    EXPECT_LT(bitmap.at(24, 0).a, 10);  // u = 0.05 at the border: a small fraction
    EXPECT_GT(bitmap.at(24, 0).a, 0);
    for (std::uint32_t x = 25; x < 30; ++x) EXPECT_EQ(bitmap.at(x, 0), (model::Rgba{0, 0, 0, 0})) << x;
}

// Clipping with a backing must equal clipping without one and then calling apply_backing. The
// backing is laid on the already shaded bitmap.
TEST(ApplyImageClip, LaysTheBackingAfterTheEdge) {
    const auto mask = left_half_mask(fixture_width, fixture_height, selected_columns);
    model::EdgeSettings edge = edge_of(EdgePattern::Fade, 3, EdgeContour::Center);
    edge.backing = {true, {30, 60, 90, 180}, 4, 60, 2};
    RgbaBitmap expected = fixture_bitmap(fixture_width, fixture_height);
    ASSERT_TRUE(
        clipping::apply_image_clip(expected, {mask, edge_of(EdgePattern::Fade, 3, EdgeContour::Center)}).has_value());
    ASSERT_TRUE(cutout::apply_backing(expected, edge.backing).has_value());

    RgbaBitmap bitmap = fixture_bitmap(fixture_width, fixture_height);
    ASSERT_TRUE(clipping::apply_image_clip(bitmap, {mask, edge}).has_value());
    EXPECT_EQ(bitmap, expected);
}

// Each refused clip returns its message and leaves the bitmap byte-for-byte unchanged.
TEST(ApplyImageClip, ARefusedClipLeavesTheBitmapUntouched) {
    const RgbaBitmap source = fixture_bitmap(fixture_width, fixture_height);
    struct Case {
        const char* name;
        model::ImageClip clip;
        const char* error;
    };
    model::EdgeSettings bad_backing = edge_of(EdgePattern::Fade, 3, EdgeContour::Center);
    bad_backing.backing.gaps = 129;
    const Case cases[] = {
        {"mask of another size",
         {left_half_mask(fixture_width, fixture_height + 1, 2), {}},
         "Selection does not match original image dimensions"},
        {"bad mask",
         {std::make_shared<const model::SelectionMask>(model::SelectionMask{10, 5, {}}), {}},
         "Invalid selection data"},
        {"edge too wide",
         {left_half_mask(fixture_width, fixture_height, 2), edge_of(EdgePattern::Fade, 513, EdgeContour::Inside)},
         "Invalid selection edge settings"},
        {"bad backing",
         {left_half_mask(fixture_width, fixture_height, 2), bad_backing},
         "Invalid cutout backing settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaBitmap bitmap = source;
        const auto result = clipping::apply_image_clip(bitmap, c.clip);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message(), c.error);
        EXPECT_EQ(bitmap, source);
    }
}

}  // namespace
