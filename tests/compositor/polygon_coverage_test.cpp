/*
 * Tests polygon masking of RGBA bitmaps. Each pixel gets a coverage count from 0 to 4 (two sample
 * rows by two sample columns), and its affected channels are scaled by count / 4 with rounding.
 * mask_by_polygon works in place, on alpha alone or on all four channels; masked_by_polygon
 * returns a masked copy; polygon_row_coverage fills the counts for one row of pixels from the
 * polygon's edge crossings. The helpers build a patterned source and the bitmap each call is
 * expected to produce.
 */
#include "compositor/polygon_coverage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using compositor::RgbaBitmap;
using Polygon = std::vector<model::Point>;

// Distinct colour bytes, alpha 255, so changes to R, G or B would show.
RgbaBitmap patterned(std::uint32_t width, std::uint32_t height) {
    auto bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // 10 + x and 20 + y stay within a byte for the small bitmaps these tests use.
            bitmap.set(x, y, {static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(20 + y), 30, 255});
        }
    }
    return bitmap;
}

// (q * c + 2) / 4 on the affected channels.
RgbaBitmap expected_mask(const RgbaBitmap& source, const std::vector<std::vector<unsigned>>& counts, bool all) {
    RgbaBitmap out = source;
    for (std::uint32_t y = 0; y < source.height; ++y) {
        for (std::uint32_t x = 0; x < source.width; ++x) {
            auto p = out.pixel(x, y);
            // Starting c at 3 scales alpha only. With count 2 and a channel of 255 the result is
            // (2 * 255 + 2) / 4 = 128; count 4 leaves the channel unchanged and count 0 clears it.
            for (int c = all ? 0 : 3; c < 4; ++c) p[c] = static_cast<std::uint8_t>((counts[y][x] * p[c] + 2) / 4);
        }
    }
    return out;
}

// Full count 4 for the square of pixels [from, to) on both axes and 0 elsewhere: the expected
// counts of an axis-aligned polygon whose edges fall on pixel borders.
std::vector<std::vector<unsigned>> counts_inside(std::uint32_t size, std::uint32_t from, std::uint32_t to) {
    std::vector<std::vector<unsigned>> counts(size, std::vector<unsigned>(size, 0));
    for (std::uint32_t y = from; y < to; ++y) {
        for (std::uint32_t x = from; x < to; ++x) counts[y][x] = 4;
    }
    return counts;
}

TEST(MaskByPolygon, SquareKeepsItsPixelsAndClearsTheRest) {
    // In an 8-pixel bitmap the edges at 0.25 and 0.75 fall on pixel borders 2 and 6, so pixels 2
    // to 5 are fully covered and the rest not at all.
    const Polygon square = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    const auto source = patterned(8, 8);
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "all channels" : "alpha only");
        auto bitmap = source;
        compositor::mask_by_polygon(bitmap, square, all);
        EXPECT_EQ(bitmap, expected_mask(source, counts_inside(8, 2, 6), all));
    }
    // masked_by_polygon takes the const source and returns the alpha-only result.
    EXPECT_EQ(compositor::masked_by_polygon(source, square), expected_mask(source, counts_inside(8, 2, 6), false));
}

TEST(MaskByPolygon, PixelHalfCoveredByAnEdgeThroughItsCentreHasCountTwo) {
    // x = 0.25 of a 2-pixel-wide bitmap is column 0.5: one sample of two a row.
    const Polygon left = {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.25f, 1.0f}, {0.0f, 1.0f}};
    auto bitmap = RgbaBitmap::filled(2, 1, {1, 2, 3, 255});
    compositor::mask_by_polygon(bitmap, left, false);
    EXPECT_EQ(bitmap.at(0, 0), (model::Rgba{1, 2, 3, (2 * 255 + 2) / 4}));
    EXPECT_EQ(bitmap.at(1, 0), (model::Rgba{1, 2, 3, 0}));
}

TEST(MaskByPolygon, DegeneratePolygons) {
    const float nan = std::nanf("");
    const auto source = patterned(4, 3);
    // Every degenerate polygon gives count 0 everywhere: alpha-only masking clears alpha, and
    // all-channel masking clears whole pixels.
    const auto nothing = std::vector<std::vector<unsigned>>(3, std::vector<unsigned>(4, 0));
    const std::vector<std::pair<const char*, Polygon>> cover_nothing = {
        {"one point", {{0.5f, 0.5f}}},
        {"two points", {{0.0f, 0.0f}, {1.0f, 1.0f}}},
        {"NaN", {{0.0f, 0.0f}, {1.0f, 0.0f}, {nan, 1.0f}}},
        {"infinity", {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, INFINITY}}},
    };
    for (const auto& [name, polygon] : cover_nothing) {
        SCOPED_TRACE(name);
        auto alpha_only = source;
        compositor::mask_by_polygon(alpha_only, polygon, false);
        EXPECT_EQ(alpha_only, expected_mask(source, nothing, false));
        auto all = source;
        compositor::mask_by_polygon(all, polygon, true);
        EXPECT_EQ(all, expected_mask(source, nothing, true));
    }
    auto untouched = source;
    // An empty polygon is the exception: the bitmap stays unchanged even with all channels
    // selected.
    compositor::mask_by_polygon(untouched, Polygon{}, true);
    EXPECT_EQ(untouched, source);
}

TEST(PolygonRowCoverage, VertexOnTheSampleRowCountsOnce) {
    // The left vertex (0, 1) lies on the row: crossings 0 and 2, so columns 0
    // and 1 are inside for both samples of both (identical) rows. Counting the
    // vertex twice would pair (0, 0) and leave 2 unpaired: nothing covered.
    const Polygon triangle = {{2.0f, 0.0f}, {0.0f, 1.0f}, {2.0f, 2.0f}};
    // Prefilled with 9, so any entry the call did not overwrite would show.
    std::vector<std::uint8_t> counts(4, 9);
    std::vector<float> crossings;
    compositor::polygon_row_coverage(counts, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, triangle, crossings);
    EXPECT_EQ(counts, (std::vector<std::uint8_t>{4, 4, 0, 0}));
}

TEST(PolygonRowCoverage, MapsCrossingsThroughScaleAddAndSubtract) {
    // Edges at x = 1 and 2 become columns 1 * 2 + 3 - 4 = 1 and 3.
    const Polygon band = {{1.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 10.0f}, {1.0f, 10.0f}};
    std::vector<std::uint8_t> counts(5);
    std::vector<float> crossings;
    // Columns 1 and 2 lie between the mapped crossings 1 and 3. Each gets 2, the two sample
    // columns of the one sample row at y = 2, which lies inside the band.
    compositor::polygon_row_coverage(counts, 4.0f, 2.0f, 3.0f, 2.0f, 20.0f, band, crossings);
    // y1 = 20 lies below the polygon: one sample row only.
    EXPECT_EQ(counts, (std::vector<std::uint8_t>{0, 2, 2, 0, 0}));
}

}  // namespace
