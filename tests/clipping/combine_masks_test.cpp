/*
 * Tests combine_masks and intersect_masks, which merge a source mask into a target in place,
 * 64-bit word by word, and refuse masks of a different size without touching the target.
 */
#include "clipping/combine_masks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "clipping/mask_checks.hpp"

namespace {

// 10 x 10 masks: two words, the second with 36 used bits.
model::SelectionMask mask_of(std::uint64_t first, std::uint64_t second) { return {10, 10, {first, second}}; }

struct CombineCase {
    clipping::MaskCombine mode;
    std::vector<std::uint64_t> expected;
};

TEST(CombineMasks, MergesWordByWord) {
    const model::SelectionMask source = mask_of(0b1100, 0xF0F);
    // Add ORs the words, Subtract keeps the target bits not in the source (0b1010 & ~0b1100 =
    // 0b0010), and Replace copies the source.
    const CombineCase cases[] = {
        {clipping::MaskCombine::Replace, {0b1100, 0xF0F}},
        {clipping::MaskCombine::Add, {0b1110, 0xFFF}},
        {clipping::MaskCombine::Subtract, {0b0010, 0x0F0}},
    };
    for (const CombineCase& c : cases) {
        // SCOPED_TRACE labels any failure with the numeric mode.
        SCOPED_TRACE(static_cast<int>(c.mode));
        model::SelectionMask target = mask_of(0b1010, 0x0FF);
        ASSERT_TRUE(clipping::combine_masks(target, source, c.mode).has_value());
        EXPECT_EQ(target.bits, c.expected);
        EXPECT_EQ(target.width, 10u);
        EXPECT_EQ(target.height, 10u);
    }
}

TEST(IntersectMasks, KeepsBitsSetInBoth) {
    model::SelectionMask target = mask_of(0b1010, 0x0FF);
    // 0b1010 & 0b1100 = 0b1000 and 0x0FF & 0xF0F = 0x00F.
    ASSERT_TRUE(clipping::intersect_masks(target, mask_of(0b1100, 0xF0F)).has_value());
    EXPECT_EQ(target.bits, (std::vector<std::uint64_t>{0b1000, 0x00F}));
}

TEST(CombineMasks, DifferentSizesAreRefusedAndLeaveTheTargetAsItWas) {
    // Both masks hold two words like the target, so the refusal comes from comparing width and
    // height, not word counts.
    const model::SelectionMask taller{10, 11, {~std::uint64_t{0}, 0x3FFFFFFFFFF}};
    const model::SelectionMask wider{11, 10, {~std::uint64_t{0}, 0x3FFFFFFFFFF}};
    for (const model::SelectionMask& other : {taller, wider}) {
        for (const auto mode :
             {clipping::MaskCombine::Replace, clipping::MaskCombine::Add, clipping::MaskCombine::Subtract}) {
            model::SelectionMask target = mask_of(0b1010, 0x0FF);
            const auto result = clipping::combine_masks(target, other, mode);
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().message(), "Selection sizes differ");
            // The failed call leaves the target's size and bits as they were.
            EXPECT_EQ(target, mask_of(0b1010, 0x0FF));
        }
        model::SelectionMask target = mask_of(0b1010, 0x0FF);
        const auto result = clipping::intersect_masks(target, other);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message(), "Selection sizes differ");
        EXPECT_EQ(target, mask_of(0b1010, 0x0FF));
    }
}

}  // namespace
