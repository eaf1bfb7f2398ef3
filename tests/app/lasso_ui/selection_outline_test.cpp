/*
 * Checks selection_outline, which turns a mask into line segments in 0 to 1 coordinates along the
 * open sides of selected cells. Masks larger than 512 along the longer side are read in coarser
 * cells, and the output is capped at max_outline_segments.
 */
#include "app/lasso_ui/selection_outline.hpp"

#include <gtest/gtest.h>

#include "app/lasso_ui/canvas_job_scene.hpp"
#include "clipping/mask_checks.hpp"

namespace {

using app::lasso_ui::OutlineSegment;
using app::lasso_ui::selection_outline;

// Bit i is pixel y × width + x, packed into 64-bit words, with every pixel set.
model::SelectionMask full_mask(std::uint32_t width, std::uint32_t height) {
    model::SelectionMask mask = clipping::empty_mask(width, height).value();
    for (std::uint64_t i = 0; i < std::uint64_t{width} * height; ++i) mask.bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return mask;
}

TEST(SelectionOutline, TracesEachSetCellsOpenSidesAboveBelowLeftRight) {
    const auto outline = selection_outline(test_support::mask_of({"....", ".#..", "....", "...."}));
    // Cell (1, 1) of 4 spans 0.25 to 0.5, giving its top, bottom, left and right sides in that
    // order.
    const std::vector<OutlineSegment> expected = {
        {0.25f, 0.25f, 0.5f, 0.25f}, {0.25f, 0.5f, 0.5f, 0.5f}, {0.25f, 0.25f, 0.25f, 0.5f}, {0.5f, 0.25f, 0.5f, 0.5f}};
    EXPECT_EQ(outline, expected);
    EXPECT_TRUE(selection_outline(test_support::mask_of({"..", ".."})).empty());
}

TEST(SelectionOutline, UsesAtMost512CellsAlongTheLongerSide) {
    // One pixel a cell up to 512 pixels; 8-pixel cells for 4096 x 1024.
    EXPECT_EQ(selection_outline(full_mask(300, 200)).size(), 2u * (300 + 200));
    const auto wide = selection_outline(full_mask(4096, 1024));
    // 4096 / 512 = 8-pixel cells, so 512 x 128 cells with 2 × 640 border sides.
    EXPECT_EQ(wide.size(), 2u * (512 + 128));
    EXPECT_EQ(wide.front(), (OutlineSegment{0.0f, 0.0f, 1.0f / 512.0f, 0.0f}));
}

TEST(SelectionOutline, StopsAt8192Segments) {
    // A checkerboard leaves all four sides of each of 131,072 set cells open, far above the cap.
    model::SelectionMask board = clipping::empty_mask(512, 512).value();
    for (std::uint32_t y = 0; y < 512; ++y) {
        for (std::uint32_t x = (y % 2); x < 512; x += 2) {
            const std::uint64_t i = std::uint64_t{y} * 512 + x;
            board.bits[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    EXPECT_EQ(selection_outline(board).size(), app::lasso_ui::max_outline_segments);
}

}  // namespace
