/*
 * Tests chamfer_distance_field, which gives each pixel its distance, in eighths of a pixel, from
 * the border between selected and unselected pixels. The result is capped at a given value and
 * returned as one 16-bit value per pixel in row-major order.
 */
#include "clipping/distance_field.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"

namespace {

using Field = std::vector<std::uint16_t>;

model::SelectionMask single_centre_pixel() {
    auto mask = clipping::empty_mask(5, 5).value();
    // Index 2 * 5 + 2 = 12 is the centre of the 5 × 5 mask in row-major order.
    clipping::set_mask_bit(mask, 2 * 5 + 2);
    return mask;
}

TEST(ChamferDistanceField, MeasuresEighthsOfAPixelOnBothSidesOfTheBorder) {
    // The border runs between pixels: both pixels beside it get 4; steps add 8
    // straight and 11 diagonally.
    const Field expected{
        23, 15, 12, 15, 23,  //
        15, 12, 4,  12, 15,  //
        12, 4,  4,  4,  12,  //
        15, 12, 4,  12, 15,  //
        23, 15, 12, 15, 23,
    };
    // The corner's 23 is 12 + 11, one diagonal step from the 12 at (1, 1). The 15 at (0, 1) is 4 +
    // 11 from the 4 at (1, 2).
    EXPECT_EQ(clipping::chamfer_distance_field(single_centre_pixel(), 1000), expected);
}

TEST(ChamferDistanceField, NoValueExceedsTheCap) {
    const Field capped{
        14, 14, 12, 14, 14,  //
        14, 12, 4,  12, 14,  //
        12, 4,  4,  4,  12,  //
        14, 12, 4,  12, 14,  //
        14, 14, 12, 14, 14,
    };
    EXPECT_EQ(clipping::chamfer_distance_field(single_centre_pixel(), 14), capped);
    // A cap of 2 is below even the border value 4, so every pixel is 2.
    EXPECT_EQ(clipping::chamfer_distance_field(single_centre_pixel(), 2), Field(25, 2));
}

TEST(ChamferDistanceField, UniformMasksHaveNoBorder) {
    auto full = clipping::empty_mask(3, 2).value();
    for (std::uint64_t i = 0; i < 6; ++i) clipping::set_mask_bit(full, i);
    // Full and empty masks have no border, so every pixel takes the cap.
    EXPECT_EQ(clipping::chamfer_distance_field(full, 40), Field(6, 40));
    EXPECT_EQ(clipping::chamfer_distance_field(clipping::empty_mask(3, 2).value(), 40), Field(6, 40));
}

TEST(ChamferDistanceField, ARowGrowsByEightAPixelOnEitherSide) {
    auto mask = clipping::empty_mask(10, 1).value();
    for (std::uint64_t i = 0; i < 5; ++i) clipping::set_mask_bit(mask, i);
    // At cap 32 the end pixels' 36 (28 + 8) is cut to 32; cap 65,535, the largest 16-bit value,
    // leaves it.
    EXPECT_EQ(clipping::chamfer_distance_field(mask, 32), (Field{32, 28, 20, 12, 4, 4, 12, 20, 28, 32}));
    EXPECT_EQ(clipping::chamfer_distance_field(mask, 65'535), (Field{36, 28, 20, 12, 4, 4, 12, 20, 28, 36}));
}

}  // namespace
