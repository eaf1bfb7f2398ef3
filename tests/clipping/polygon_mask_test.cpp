/*
 * Checks polygon_mask, which rasterises a polygon given in normalised coordinates into a selection
 * mask. A pixel is set when its centre ((x + 0.5) / width, (y + 0.5) / height) lies inside by the
 * even-odd rule, with half-open spans. Sizes are checked before the points, and an empty point
 * list selects the whole mask. Results are compared as rows of text built by picture.
 */
#include "clipping/polygon_mask.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "clipping/mask_sampling.hpp"

namespace {

using Points = std::vector<model::Point>;

// Rows of '#' (selected) and '.' for a readable expectation.
std::vector<std::string> picture(const model::SelectionMask& mask) {
    // Reads each pixel through mask_bit with a 64-bit index and makes one string per row, so a
    // failed EXPECT_EQ prints the mask as a grid.
    std::vector<std::string> rows;
    for (std::uint32_t y = 0; y < mask.height; ++y) {
        std::string row;
        for (std::uint32_t x = 0; x < mask.width; ++x) {
            row += clipping::mask_bit(mask, std::uint64_t{y} * mask.width + x) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PolygonMask, NoPointsSelectsEveryPixelAndLeavesThePaddingClear) {
    const auto mask = clipping::polygon_mask(10, 10, {});
    ASSERT_TRUE(mask.has_value());
    // 10 x 10 is 100 pixels: all 64 bits of word 0 and the low 36 of word 1, with the remaining 28
    // padding bits left zero.
    EXPECT_EQ(mask->bits, (std::vector<std::uint64_t>{~std::uint64_t{0}, (std::uint64_t{1} << 36) - 1}));
}

TEST(PolygonMask, RefusesBadPolygonsAndBadSizes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Points triangle{{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}};
    struct Case {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
        Points points;
        const char* error;
    };
    // The polygon is refused for fewer than three points, any non-finite coordinate or more than
    // 100,000 points. A bad size is reported ahead of a bad polygon, and the empty point list,
    // which would select everything, is still refused for a 16,385-pixel side.
    const Case cases[] = {
        {"one point", 8, 8, {{0.5f, 0.5f}}, "Invalid selection polygon"},
        {"two points", 8, 8, {{0.1f, 0.1f}, {0.9f, 0.9f}}, "Invalid selection polygon"},
        {"NaN", 8, 8, {{0.1f, 0.1f}, {nan, 0.1f}, {0.5f, 0.9f}}, "Invalid selection polygon"},
        {"infinity", 8, 8, {{0.1f, 0.1f}, {0.9f, inf}, {0.5f, 0.9f}}, "Invalid selection polygon"},
        {"too many points", 8, 8, Points(100'001, {0.5f, 0.5f}), "Invalid selection polygon"},
        {"width 0 comes first", 0, 8, {{0.5f, 0.5f}}, "Invalid selection dimensions"},
        {"side too long, no points", 16'385, 1, {}, "Invalid selection dimensions"},
        {"too many pixels", 8'000, 4'001, triangle, "Invalid selection dimensions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mask = clipping::polygon_mask(c.width, c.height, c.points);
        ASSERT_FALSE(mask.has_value());
        EXPECT_EQ(mask.error().message(), c.error);
    }
    // The point limit is inclusive: 100,000 identical points pass even though they enclose
    // nothing.
    EXPECT_TRUE(clipping::polygon_mask(8, 8, Points(100'000, {0.5f, 0.5f})).has_value());
}

struct FillCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    Points points;
    std::vector<std::string> expected;
};

TEST(PolygonMask, SelectsPixelsWhoseCentreLiesInside) {
    // For 8 x 8 the centres are 0.0625 + k * 0.125, so the square from 0.25 to 0.75 holds the
    // centres of columns and rows 2 to 5. A polygon reaching past the image still counts: x below
    // 0.5 on a 4-wide row keeps the centres 0.125 and 0.375.
    const FillCase cases[] = {
        {"square of the middle half",
         8,
         8,
         {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}},
         {"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}},
        // Centres of a 4-wide row are at 0.125, 0.375, 0.625, 0.875: a span
        // [0.375, 0.625) holds the centre at its start and not the one at its end.
        {"half-open spans", 4, 1, {{0.375f, 0.0f}, {0.625f, 0.0f}, {0.625f, 1.0f}, {0.375f, 1.0f}}, {".#.."}},
        {"beyond the image", 4, 2, {{-5.0f, -5.0f}, {0.5f, -5.0f}, {0.5f, 5.0f}, {-5.0f, 5.0f}}, {"##..", "##.."}},
        {"wholly outside", 4, 4, {{1.5f, 0.0f}, {3.0f, 0.0f}, {3.0f, 1.0f}}, {"....", "....", "....", "...."}},
        {"triangle",
         8,
         4,
         {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}},
         // Row r: t = (r + 0.5) / 4, the diagonal at x = 1 - t.
         {"#######.", "#####...", "###.....", "#......."}},
        // Even-odd: an inner square reached by a slit along x = 0.5 is a hole.
        {"even-odd hole",
         6,
         6,
         {{0.0f, 0.0f},
          {0.5f, 0.0f},
          {0.5f, 1.0f / 3.0f},
          {1.0f / 3.0f, 1.0f / 3.0f},
          {1.0f / 3.0f, 2.0f / 3.0f},
          {2.0f / 3.0f, 2.0f / 3.0f},
          {2.0f / 3.0f, 1.0f / 3.0f},
          {0.5f, 1.0f / 3.0f},
          {0.5f, 0.0f},
          {1.0f, 0.0f},
          {1.0f, 1.0f},
          {0.0f, 1.0f}},
         {"######", "######", "##..##", "##..##", "######", "######"}},
        // A vertex exactly on a sample row (t = 0.5) counts its two edges once each.
        {"vertex on the sample row", 4, 1, {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}, {"####"}},
        // A top edge on the sample row belongs to the polygon, a bottom edge does not.
        {"top edge on the sample row", 4, 1, {{0.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, {"####"}},
        {"bottom edge on the sample row", 4, 1, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}}, {"...."}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mask = clipping::polygon_mask(c.width, c.height, c.points);
        ASSERT_TRUE(mask.has_value());
        EXPECT_EQ(picture(*mask), c.expected);
    }
}

TEST(PolygonMask, WindingDirectionDoesNotMatter) {
    // The second list is the first reversed, so it traces the same triangle the other way round.
    const Points clockwise{{0.1f, 0.2f}, {0.8f, 0.35f}, {0.3f, 0.9f}};
    const Points counter{{0.3f, 0.9f}, {0.8f, 0.35f}, {0.1f, 0.2f}};
    const auto a = clipping::polygon_mask(37, 23, clockwise);
    const auto b = clipping::polygon_mask(37, 23, counter);
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(*a, *b);
    // The non-zero check stops two empty masks from passing as equal.
    EXPECT_NE(a->bits, std::vector<std::uint64_t>(a->bits.size(), 0));
}

}  // namespace
