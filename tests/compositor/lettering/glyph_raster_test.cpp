/*
 * Tests the glyph rasterizer by comparing the coverage it reports for each pixel with areas worked
 * out by hand: a rectangle, a right triangle, a circle made of cubic arcs and a quadratic arch. It
 * also checks that moving a glyph by whole pixels or cutting it with a window leaves the coverage
 * unchanged, and that out-of-window or non-finite input gives an empty raster. Helpers build
 * closed line polygons, take their bounding box and collect coverage into a map keyed by pixel.
 * Font y points up and pixel y points down, so a font point (fx, fy) at scale s and origin (ox,
 * oy) lands at (ox + s·fx, oy − s·fy).
 */
#include "compositor/lettering/glyph_raster.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using compositor::lettering::FontPoint;
using compositor::lettering::GlyphBox;
using compositor::lettering::GlyphRaster;
using compositor::lettering::OutlineSegment;
using compositor::lettering::PixelWindow;
using compositor::lettering::SegmentKind;

using Coverage = std::map<std::pair<std::int64_t, std::int64_t>, float>;

// A pixel absent from the map reads as zero coverage, so tests can probe any pixel around a glyph.
float value_at(const Coverage& c, std::int64_t x, std::int64_t y) {
    const auto found = c.find({x, y});
    return found == c.end() ? 0.0f : found->second;
}

// Copies every (x, y, coverage) that for_each_covered reports into the map; a pixel reported twice
// keeps its last value.
Coverage coverage_of(const GlyphRaster& raster) {
    Coverage out;
    compositor::lettering::for_each_covered(raster, [&](std::int64_t x, std::int64_t y, float c) { out[{x, y}] = c; });
    return out;
}

// The modulo joins the last point back to the first, so three points give the segments 0→1, 1→2
// and 2→0. Control points are left default because Line segments do not use them.
std::vector<OutlineSegment> polygon(std::vector<FontPoint> points) {
    std::vector<OutlineSegment> segments;
    for (std::size_t i = 0; i < points.size(); ++i) {
        segments.push_back({SegmentKind::Line, points[i], {}, {}, points[(i + 1) % points.size()]});
    }
    return segments;
}

GlyphBox box_of(const std::vector<OutlineSegment>& outline) {
    // Starts inverted at ±1e9 so the first point counted sets all four sides.
    GlyphBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& s : outline) {
        for (const FontPoint p : {s.from, s.control1, s.control2, s.to}) {
            // Line segments carry default control points at (0, 0), which would wrongly stretch
            // the box; curves count their control points, so their box covers the whole hull.
            if (s.kind == SegmentKind::Line && !(p == s.from || p == s.to)) continue;
            box = {std::min(box.x_min, p.x), std::min(box.y_min, p.y), std::max(box.x_max, p.x),
                   std::max(box.y_max, p.y)};
        }
    }
    return box;
}

// Large enough that no glyph in these tests is clipped, except the deliberately huge one.
constexpr PixelWindow everywhere{-1000, -1000, 1000, 1000};

// Covered area of pixel (x, y) by the axis-aligned rectangle [x0, x1] x [y0, y1].
float rect_area(float x0, float y0, float x1, float y1, std::int64_t x, std::int64_t y) {
    const auto px = static_cast<float>(x);
    const auto py = static_cast<float>(y);
    // Overlap in each axis, clamped at zero: pixel x = 10 against [10.25, 15.25] gives min(15.25,
    // 11) − max(10.25, 10) = 0.75.
    const float w = std::max(0.0f, std::min(x1, px + 1.0f) - std::max(x0, px));
    const float h = std::max(0.0f, std::min(y1, py + 1.0f) - std::max(y0, py));
    return w * h;
}

TEST(RasterizeGlyph, SquareCoverageIsItsAreaInEachPixel) {
    // 2.5 x 2 font units at 2 pixels a unit: 5 x 4 pixels; y up in the font.
    const auto outline = polygon({{0.0f, 0.0f}, {2.5f, 0.0f}, {2.5f, 2.0f}, {0.0f, 2.0f}});
    const GlyphRaster raster =
        compositor::lettering::rasterize_glyph(outline, box_of(outline), 2.0f, {10.25f, 20.5f}, everywhere);
    const Coverage got = coverage_of(raster);
    // Scans a margin around the 5 × 4 block so that pixels outside it must read zero.
    for (std::int64_t y = 14; y < 24; ++y) {
        for (std::int64_t x = 8; x < 18; ++x) {
            // In pixels the square spans x 10.25 to 10.25 + 2·2.5 = 15.25, and y 20.5 − 2·2 = 16.5
            // to 20.5.
            const float want = rect_area(10.25f, 16.5f, 15.25f, 20.5f, x, y);
            const auto found = got.find({x, y});
            EXPECT_NEAR(found == got.end() ? 0.0f : found->second, want, 1e-5f) << x << "," << y;
        }
    }
}

TEST(RasterizeGlyph, DiagonalEdgesAndWholeAreaAreExact) {
    // A right triangle: half of every pixel its hypotenuse crosses corner to corner.
    const auto outline = polygon({{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 4.0f}});
    const GlyphRaster raster =
        compositor::lettering::rasterize_glyph(outline, box_of(outline), 1.0f, {0.0f, 0.0f}, everywhere);
    const Coverage got = coverage_of(raster);
    float total = 0.0f;
    for (const auto& [at, c] : got) total += c;
    // The triangle's area is 4·4/2 = 8, so the coverage summed over all pixels must equal it.
    EXPECT_NEAR(total, 8.0f, 1e-4f);
    // Pixel (0, −1) lies wholly inside. The hypotenuse x = 4 + y crosses (0, −4), (3, −1) and (1,
    // −3) corner to corner, so each of them is half covered.
    EXPECT_NEAR(got.at({0, -1}), 1.0f, 1e-5f);
    EXPECT_NEAR(got.at({0, -4}), 0.5f, 1e-5f);
    EXPECT_NEAR(got.at({3, -1}), 0.5f, 1e-5f);
    EXPECT_NEAR(got.at({1, -3}), 0.5f, 1e-5f);
}

TEST(RasterizeGlyph, CurvesAreFlattenedCloselyAndContoursKeepTheirSign) {
    // A circle of radius 10 font units from four cubic quarter arcs.
    const float k = 0.5522848f * 10.0f;
    std::vector<OutlineSegment> circle{
        {SegmentKind::Cubic, {10.0f, 0.0f}, {10.0f, k}, {k, 10.0f}, {0.0f, 10.0f}},
        {SegmentKind::Cubic, {0.0f, 10.0f}, {-k, 10.0f}, {-10.0f, k}, {-10.0f, 0.0f}},
        {SegmentKind::Cubic, {-10.0f, 0.0f}, {-10.0f, -k}, {-k, -10.0f}, {0.0f, -10.0f}},
        {SegmentKind::Cubic, {0.0f, -10.0f}, {k, -10.0f}, {10.0f, -k}, {10.0f, 0.0f}},
    };
    const GlyphBox box{-10.0f, -10.0f, 10.0f, 10.0f};
    const Coverage got =
        coverage_of(compositor::lettering::rasterize_glyph(circle, box, 2.0f, {50.3f, 50.7f}, everywhere));
    float total = 0.0f;
    for (const auto& [at, c] : got) total += c;
    // Radius 10 at scale 2 is 20 pixels, so the area is π·400 ≈ 1256.6; the tolerance of 0.5%
    // allows 2 pixels.
    EXPECT_NEAR(total, std::numbers::pi_v<float> * 400.0f, 400.0f * 0.005f);
    // Pixel (50, 50) is within one pixel of the centre (50.3, 50.7), deep inside the circle, so it
    // must be fully covered.
    EXPECT_NEAR(got.at({50, 50}), 1.0f, 1e-5f);

    // A quadratic arc closed by a line: its area is two thirds of the hull's triangle.
    const std::vector<OutlineSegment> arch{
        {SegmentKind::Quad, {0.0f, 0.0f}, {10.0f, 20.0f}, {}, {20.0f, 0.0f}},
        {SegmentKind::Line, {20.0f, 0.0f}, {}, {}, {0.0f, 0.0f}},
    };
    // The hull triangle (0,0), (10,20), (20,0) has area 200, so the parabolic area is about 133.3.
    // The allowed error is 20 pixels of width times 1/32 of a pixel.
    float arch_total = 0.0f;
    for (const auto& [at, c] :
         coverage_of(compositor::lettering::rasterize_glyph(arch, {0, 0, 20, 20}, 1.0f, {0.5f, 30.0f}, everywhere))) {
        arch_total += c;
    }
    EXPECT_NEAR(arch_total, 2.0f / 3.0f * 200.0f, 20.0f / 32.0f);  // width x flattening tolerance
}

TEST(RasterizeGlyph, WholePixelMovesAndRowWindowsGiveTheSameCoverage) {
    const auto outline = polygon({{0.0f, 0.0f}, {7.0f, 1.0f}, {5.5f, 9.0f}, {1.0f, 6.0f}});
    const GlyphBox box = box_of(outline);
    const Coverage base =
        coverage_of(compositor::lettering::rasterize_glyph(outline, box, 1.5f, {3.375f, 20.625f}, everywhere));
    // A shift of (100, 500) whole pixels keeps every fractional offset, so coverage must match bit
    // for bit, not just nearly.
    const Coverage moved = coverage_of(
        compositor::lettering::rasterize_glyph(outline, box, 1.5f, {103.375f, 520.625f}, {0, 0, 1000, 1000}));
    ASSERT_EQ(base.size(), moved.size());
    for (const auto& [at, c] : base) EXPECT_EQ(value_at(moved, at.first + 100, at.second + 500), c);

    // A band cut through the glyph keeps the rows it shows exactly.
    const Coverage lower = coverage_of(
        compositor::lettering::rasterize_glyph(outline, box, 1.5f, {3.375f, 20.625f}, {-1000, 15, 1000, 1000}));
    // The window starts at row 15, so every row it shows must equal the full raster exactly, and
    // no covered pixel at row 15 or below may be lost.
    for (const auto& [at, c] : lower) EXPECT_EQ(value_at(base, at.first, at.second), c);
    for (const auto& [at, c] : base) {
        if (at.second >= 15) {
            EXPECT_TRUE(lower.contains(at));
        }
    }

    // Columns cut on the left fold into the first cell: the same coverage, up to rounding.
    const Coverage right = coverage_of(
        compositor::lettering::rasterize_glyph(outline, box, 1.5f, {3.375f, 20.625f}, {8, -1000, 1000, 1000}));
    for (const auto& [at, c] : base) {
        if (at.first >= 8) {
            // Near rather than equal, because the coverage of the dropped columns reaches column 8
            // through a different order of additions.
            EXPECT_NEAR(value_at(right, at.first, at.second), c, 1e-5f);
        }
    }
}

TEST(RasterizeGlyph, NothingOutsideTheWindowOrWithoutFiniteGeometry) {
    const auto outline = polygon({{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}});
    // At origin (100, 100) the triangle spans x 100 to 104, wholly outside the window [0, 50).
    EXPECT_EQ(
        compositor::lettering::rasterize_glyph(outline, box_of(outline), 1.0f, {100.0f, 100.0f}, {0, 0, 50, 50}).width,
        0u);
    EXPECT_EQ(
        compositor::lettering::rasterize_glyph(outline, box_of(outline), 1.0f, {std::nanf(""), 0.0f}, everywhere).width,
        0u);
    // 4 × 1e38 overflows float to infinity, so the geometry is not finite and nothing is drawn.
    EXPECT_EQ(compositor::lettering::rasterize_glyph(outline, box_of(outline), 1e38f, {0.0f, 0.0f}, everywhere).width,
              0u);
    // A huge glyph is cut to the window before any cell is made.
    const GlyphRaster huge =
        compositor::lettering::rasterize_glyph(outline, box_of(outline), 1e30f, {0.0f, 0.0f}, everywhere);
    // Scale 1e30 stays finite: the triangle spans x 0 to 4e30 and y −4e30 to 0, which the window
    // cuts to x 0 to 1000 and y −1000 to 0, giving 1000 × 1000.
    EXPECT_EQ(huge.width, 1000u);
    EXPECT_EQ(huge.height, 1000u);
}

}  // namespace
