/*
 * Checks three mask measurements through table-driven cases. mask_bounds boxes the set bits of a
 * selection mask as a MaskRect of x, y, width and height, or gives nullopt when no bit is set.
 * edge_extent turns edge settings into a pixel distance beyond the selection. clip_visible_bounds
 * grows the box by that distance on each side and clamps it to the mask. Every mask is built with
 * empty_mask and set_mask_bit, so each case relies on the row-major bit index y * width + x.
 */
#include "clipping/mask_bounds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"

namespace {

using clipping::MaskRect;

// Builds a width x height mask with only the listed (x, y) pixels set. The index is widened to 64
// bits before the multiply, so y * width cannot wrap.
model::SelectionMask mask_with(std::uint32_t width, std::uint32_t height,
                               const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pixels) {
    auto mask = clipping::empty_mask(width, height).value();
    for (const auto& [x, y] : pixels) clipping::set_mask_bit(mask, std::uint64_t{y} * width + x);
    return mask;
}

struct BoundsCase {
    const char* name;
    model::SelectionMask mask;
    std::optional<MaskRect> expected;
};

TEST(MaskBounds, BoxesTheSelectedPixels) {
    model::SelectionMask full = clipping::empty_mask(13, 11).value();
    // 13 x 11 is 143 pixels, so the loop fills word 0, word 1 and the low 15 bits of word 2, and
    // leaves the padding clear.
    for (std::uint64_t i = 0; i < 13 * 11; ++i) clipping::set_mask_bit(full, i);
    // In the wide-rows case x runs from 3 to 99, a width of 97, and y from 1 to 2, a height of 2.
    // In the one-column case the index equals y, so indices 64 and 130 sit in words 1 and 2 and
    // give a height of 130 - 64 + 1 = 67.
    const BoundsCase cases[] = {
        {"empty", clipping::empty_mask(13, 11).value(), std::nullopt},
        {"full", full, MaskRect{0, 0, 13, 11}},
        {"one pixel", mask_with(13, 11, {{5, 7}}), MaskRect{5, 7, 1, 1}},
        // Width 13: pixel (12, 4) is index 64, the first bit of the second word,
        // and (0, 5) is index 65 on the next row of the same word.
        {"row split inside a word", mask_with(13, 11, {{12, 4}, {0, 5}}), MaskRect{0, 4, 13, 2}},
        {"corners", mask_with(13, 11, {{0, 0}, {12, 10}}), MaskRect{0, 0, 13, 11}},
        {"wide rows span words", mask_with(100, 3, {{70, 1}, {99, 2}, {3, 2}}), MaskRect{3, 1, 97, 2}},
        {"one column", mask_with(1, 200, {{0, 64}, {0, 130}}), MaskRect{0, 64, 1, 67}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clipping::mask_bounds(c.mask), c.expected);
    }
}

// Sets only the fields edge_extent reads in these cases. Reach defaults to 24 but counts only when
// backing is true, as the backing-disabled case with reach 100 shows.
model::EdgeSettings mask_bounds_edge_of(model::EdgePattern pattern, std::uint16_t width, model::EdgeContour contour,
                                        std::uint8_t background_alpha = 0, bool backing = false,
                                        std::uint16_t reach = 24) {
    model::EdgeSettings edge;
    edge.pattern = pattern;
    edge.width = width;
    edge.contour = contour;
    edge.background.a = background_alpha;
    edge.backing.enabled = backing;
    edge.backing.reach = reach;
    return edge;
}

struct ExtentCase {
    const char* name;
    model::EdgeSettings edge;
    std::uint16_t expected;
};

TEST(EdgeExtent, ReachBeyondTheSelection) {
    using model::EdgeContour;
    using model::EdgePattern;
    // The table pins the rule. Centre gives half the width rounded up (9 gives 5, 10 gives 5),
    // Outside the full width and Inside nothing. A Hard centre counts only with a non-zero
    // background alpha, while Hard outside still counts. An enabled backing makes the result the
    // larger of that value and its reach, so 40 beats 24 and reach 7 lifts width 0.
    const ExtentCase cases[] = {
        {"width 0", mask_bounds_edge_of(EdgePattern::Fade, 0, EdgeContour::Outside, 255), 0},
        {"centre fade rounds half up", mask_bounds_edge_of(EdgePattern::Fade, 9, EdgeContour::Center), 5},
        {"centre even width", mask_bounds_edge_of(EdgePattern::Dotted, 10, EdgeContour::Center), 5},
        {"hard centre without background", mask_bounds_edge_of(EdgePattern::Hard, 9, EdgeContour::Center), 0},
        {"hard centre with background", mask_bounds_edge_of(EdgePattern::Hard, 9, EdgeContour::Center, 1), 5},
        {"hard centre, backing reaches further",
         mask_bounds_edge_of(EdgePattern::Hard, 9, EdgeContour::Center, 0, true, 24), 24},
        {"outside", mask_bounds_edge_of(EdgePattern::Fade, 9, EdgeContour::Outside), 9},
        {"hard outside without background", mask_bounds_edge_of(EdgePattern::Hard, 9, EdgeContour::Outside), 9},
        {"inside", mask_bounds_edge_of(EdgePattern::Fade, 9, EdgeContour::Inside), 0},
        {"inside with backing", mask_bounds_edge_of(EdgePattern::Fade, 9, EdgeContour::Inside, 0, true, 3), 3},
        {"backing shorter than the edge", mask_bounds_edge_of(EdgePattern::Fade, 40, EdgeContour::Outside, 0, true, 24),
         40},
        {"backing disabled", mask_bounds_edge_of(EdgePattern::Fade, 9, EdgeContour::Inside, 0, false, 100), 0},
        {"width 0 with backing", mask_bounds_edge_of(EdgePattern::Hard, 0, EdgeContour::Outside, 0, true, 7), 7},
        {"largest", mask_bounds_edge_of(EdgePattern::Fade, 512, EdgeContour::Outside, 0, true, 512), 512},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clipping::edge_extent(c.edge), c.expected);
    }
}

struct VisibleCase {
    const char* name;
    model::SelectionMask mask;
    model::EdgeSettings edge;
    std::optional<MaskRect> expected;
};

TEST(ClipVisibleBounds, GrowsTheBoundsByTheExtentWithinTheMask) {
    using model::EdgeContour;
    using model::EdgePattern;
    const model::EdgeSettings outside10 = mask_bounds_edge_of(EdgePattern::Fade, 10, EdgeContour::Outside);
    // Pixels (0, 20) and (4, 22) box to x 0..4 and y 20..22. Growing by 10 gives x -10..14,
    // clamped to 0 for a width of 15, and y 10..32 for a height of 23. Pixel (45, 35) grows to x
    // 35..55 and y 25..45, which the 50 x 40 mask cuts to 15 x 15. A Hard centre without
    // background adds 0, so backing reach 3 alone gives 17..23.
    const VisibleCase cases[] = {
        {"empty mask", clipping::empty_mask(50, 40).value(), outside10, std::nullopt},
        {"touching the left edge starts at 0", mask_with(50, 40, {{0, 20}, {4, 22}}), outside10,
         MaskRect{0, 10, 15, 23}},
        {"stops at the right and bottom", mask_with(50, 40, {{45, 35}}), outside10, MaskRect{35, 25, 15, 15}},
        {"inside adds nothing", mask_with(50, 40, {{20, 20}}),
         mask_bounds_edge_of(EdgePattern::Fade, 10, EdgeContour::Inside), MaskRect{20, 20, 1, 1}},
        {"backing reach", mask_with(50, 40, {{20, 20}}),
         mask_bounds_edge_of(EdgePattern::Hard, 10, EdgeContour::Center, 0, true, 3), MaskRect{17, 17, 7, 7}},
        {"larger than the mask", mask_with(5, 4, {{2, 2}}), outside10, MaskRect{0, 0, 5, 4}},
    };
    for (const VisibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clipping::clip_visible_bounds(c.mask, c.edge), c.expected);
    }
}

}  // namespace
