#include "compositor/lettering/bubble_coverage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using compositor::lettering::BubblePolygon;
using compositor::lettering::CoverageBuffer;
using compositor::lettering::EdgePiece;
using model::Point;

std::uint8_t at(const CoverageBuffer& b, std::uint32_t c, std::uint32_t r) {
    return b.bytes[std::size_t{r} * b.width + c];
}

BubblePolygon rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(FillBubble, CoversTwoSampleLinesWithExactSpans) {
    CoverageBuffer b = CoverageBuffer::zeroed(8, 4, {100.0f, 50.0f});
    // Rows 51..53 in buffer terms 1..3; x from 101.5 (half of column 1) to 105.
    compositor::lettering::fill_bubble(b, rect(101.5f, 50.5f, 105.0f, 53.0f));
    EXPECT_EQ(at(b, 2, 1), 255);  // 2 x round(127.5) = 256, stored as 255
    EXPECT_EQ(at(b, 2, 0), 128);  // only the line at y + 0.75 lies inside
    EXPECT_EQ(at(b, 1, 1), 128);  // half the width on both lines: 2 x round(63.75)
    EXPECT_EQ(at(b, 1, 0), 64);
    EXPECT_EQ(at(b, 5, 1), 0);
    EXPECT_EQ(at(b, 0, 1), 0);
    EXPECT_EQ(at(b, 2, 3), 0);
}

TEST(FillBubble, OverlappingPolygonsAddUpAndSpansClampToTheBuffer) {
    CoverageBuffer b = CoverageBuffer::zeroed(4, 2, {0.0f, 0.0f});
    compositor::lettering::fill_bubble(b, rect(-10.0f, 0.0f, 1.5f, 0.5f));  // line 0.25 only, half of column 1
    EXPECT_EQ(at(b, 0, 0), 128);
    EXPECT_EQ(at(b, 1, 0), 64);
    compositor::lettering::fill_bubble(b, rect(0.0f, 0.0f, 100.0f, 0.5f));
    EXPECT_EQ(at(b, 0, 0), 255);  // 128 + 128 saturates
    EXPECT_EQ(at(b, 1, 0), 192);
    EXPECT_EQ(at(b, 3, 0), 128);
}

TEST(FillBubble, PairsCrossingsInOrder) {
    CoverageBuffer b = CoverageBuffer::zeroed(10, 1, {0.0f, 0.0f});
    // Crossings at x = 1, 3, 6 and 6 (a zero-width spike): spans [1, 3] and [6, 6].
    const BubblePolygon polygon{{1.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 1.0f}, {6.0f, 1.0f},
                                {6.0f, 0.0f}, {6.0f, 1.0f}, {1.0f, 1.0f}};
    compositor::lettering::fill_bubble(b, polygon);
    EXPECT_EQ(at(b, 2, 0), 255);
    EXPECT_EQ(at(b, 4, 0), 0);
    EXPECT_EQ(at(b, 7, 0), 0);
}

TEST(StrokeBubble, CoverageFallsOffFromTheSegment) {
    CoverageBuffer b = CoverageBuffer::zeroed(20, 20, {0.0f, 0.0f});
    // Horizontal segment through y = 10.5 (pixel centres of row 10).
    compositor::lettering::stroke_bubble(b, {4.5f, 10.5f}, {14.5f, 10.5f}, 2.0f);
    EXPECT_EQ(at(b, 8, 10), 255);
    EXPECT_EQ(at(b, 8, 12), 128);  // centre exactly hw away: round(0.5 x 255)
    EXPECT_EQ(at(b, 8, 13), 0);
    EXPECT_EQ(at(b, 8, 8), 128);
    // Round end: (16.5, 10.5) lies 2 from the end point.
    EXPECT_EQ(at(b, 16, 10), 128);
    // The larger value stays.
    compositor::lettering::stroke_bubble(b, {8.5f, 10.5f}, {8.5f, 10.5f}, 0.0f);
    EXPECT_EQ(at(b, 8, 10), 255);
    EXPECT_EQ(at(b, 8, 8), 128);
}

TEST(StrokeBubble, ZeroLengthIsASoftDot) {
    CoverageBuffer b = CoverageBuffer::zeroed(11, 11, {-5.0f, -5.0f});
    compositor::lettering::stroke_bubble(b, {0.5f, 0.5f}, {0.5f, 0.5f}, 2.0f);
    for (std::uint32_t r = 0; r < 11; ++r) {
        for (std::uint32_t c = 0; c < 11; ++c) {
            const float d = std::hypot(static_cast<float>(c) - 5.0f, static_cast<float>(r) - 5.0f);
            const auto want = static_cast<std::uint8_t>(std::round(std::clamp(2.5f - d, 0.0f, 1.0f) * 255.0f));
            EXPECT_EQ(at(b, c, r), want) << c << "," << r;
        }
    }
}

TEST(BoundaryPieces, DropsThePartInsideANeighbour) {
    const std::vector<BubblePolygon> polygons{rect(0.0f, 0.0f, 10.0f, 10.0f), rect(3.0f, 8.0f, 6.0f, 20.0f)};
    // The bottom edge from (10, 10) to (0, 10) is crossed at x = 6 and x = 3.
    const auto pieces = compositor::lettering::boundary_pieces({10.0f, 10.0f}, {0.0f, 10.0f}, polygons, 0);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[0].first, 0.0f);
    EXPECT_FLOAT_EQ(pieces[0].second, 0.4f);
    EXPECT_FLOAT_EQ(pieces[1].first, 0.7f);
    EXPECT_FLOAT_EQ(pieces[1].second, 1.0f);
    // An edge wholly inside the other polygon is not outline at all.
    EXPECT_TRUE(compositor::lettering::boundary_pieces({3.0f, 8.0f}, {6.0f, 8.0f}, polygons, 1).empty());
}

TEST(BoundaryPieces, TouchingCollinearEdgesStayOutlines) {
    // Two squares sharing the line x = 10 over y 5..10, not overlapping.
    const std::vector<BubblePolygon> polygons{rect(0.0f, 0.0f, 10.0f, 10.0f), rect(10.0f, 5.0f, 20.0f, 15.0f)};
    const auto pieces = compositor::lettering::boundary_pieces({10.0f, 0.0f}, {10.0f, 10.0f}, polygons, 0);
    // Split at the neighbour edge's end point y = 5; along the shared part a
    // bubble lies on each side, so only the upper part is outline.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].first, 0.0f);
    EXPECT_FLOAT_EQ(pieces[0].second, 0.5f);
}

TEST(DedupParams, KeepsValuesApartFromTheLastKept) {
    std::vector<float> params{0.0f, 5e-7f, 1.2e-6f, 0.5f, 0.5000005f, 1.0f};
    compositor::lettering::dedup_params(params);
    EXPECT_EQ(params, (std::vector<float>{0.0f, 1.2e-6f, 0.5f, 1.0f}));
}

TEST(DashedPiece, WhisperDashesAtScaleTwo) {
    CoverageBuffer b = CoverageBuffer::zeroed(100, 10, {0.0f, 0.0f});
    // A 100-pixel edge along row 5's centres; dashes of 16 every 28, phase 0.
    const Point p{0.0f, 5.5f};
    const Point q{100.0f, 5.5f};
    compositor::lettering::stroke_dashed_piece(b, p, q, {0.0f, 1.0f}, 100.0f, 0.0f, 2.0f, 0.5f);
    for (std::uint32_t c = 0; c < 100; ++c) {
        // Distance from the centre c + 0.5 to the nearest dash [28k, 28k + 16].
        float d = 1e9f;
        for (int k = 0; k < 4; ++k) {
            const float s = 28.0f * static_cast<float>(k);
            const float e = std::min(s + 16.0f, 100.0f);
            const float x = static_cast<float>(c) + 0.5f;
            d = std::min(d, x < s ? s - x : (x > e ? x - e : 0.0f));
        }
        const auto want = static_cast<std::uint8_t>(std::round(std::clamp(1.0f - d, 0.0f, 1.0f) * 255.0f));
        EXPECT_EQ(at(b, c, 5), want) << c;
    }
}

TEST(DashedPiece, PhaseContinuesAlongThePerimeterAndPiecesOutsideDrawNothing) {
    CoverageBuffer b = CoverageBuffer::zeroed(40, 10, {0.0f, 0.0f});
    // Phase 10 at p: the dash of period 1 starts 4 pixels along (14 - 10).
    compositor::lettering::stroke_dashed_piece(b, {0.0f, 5.5f}, {40.0f, 5.5f}, {0.0f, 1.0f}, 40.0f, 10.0f, 1.0f, 0.5f);
    EXPECT_EQ(at(b, 0, 5), 0);    // dash 0 ended at -2
    EXPECT_EQ(at(b, 6, 5), 255);  // dash [4, 12]
    EXPECT_EQ(at(b, 14, 5), 0);
    EXPECT_EQ(at(b, 20, 5), 255);  // dash [18, 26]
    CoverageBuffer far = CoverageBuffer::zeroed(10, 10, {0.0f, 0.0f});
    compositor::lettering::stroke_dashed_piece(far, {0.0f, 50.0f}, {10.0f, 50.0f}, {0.0f, 1.0f}, 10.0f, 0.0f, 1.0f,
                                               0.5f);
    EXPECT_EQ(far.bytes, std::vector<std::uint8_t>(100, 0));
}

}  // namespace
