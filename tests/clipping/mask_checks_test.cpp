/*
 * Pins how selection masks are stored. empty_mask and validate_mask accept sides of 1 to 16,384
 * with at most 32,000,000 pixels. validate_mask then requires exactly ceil(pixels / 64) words and
 * clear bits beyond the last pixel, and it reports the first check that fails. mask_bit and
 * set_mask_bit index pixels row-major, least significant bit first, and mask_bit ends the process
 * for a word past the vector. sample_mask maps a point in [0, 1) x [0, 1) to the pixel beneath it.
 */
#include "clipping/mask_checks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "clipping/mask_sampling.hpp"

namespace {

struct DimensionCase {
    std::uint32_t width;
    std::uint32_t height;
    bool accepted;
};

TEST(EmptyMask, AcceptsSizesWithinTheLimitsOnly) {
    // 16,384 x 16,384 passes the side check yet holds 268,435,456 pixels. 8,000 x 4,001 is
    // 32,008,000 pixels. Both therefore fail on the pixel count alone.
    const DimensionCase cases[] = {
        {1, 1, true},       {16'384, 1, true},     {8'000, 4'000, true},  // exactly 32,000,000 pixels
        {0, 10, false},     {10, 0, false},        {16'385, 1, false},
        {1, 16'385, false}, {8'000, 4'001, false}, {16'384, 16'384, false},
    };
    for (const DimensionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto mask = clipping::empty_mask(c.width, c.height);
        ASSERT_EQ(mask.has_value(), c.accepted);
        if (mask) {
            EXPECT_EQ(mask->width, c.width);
            EXPECT_EQ(mask->height, c.height);
            const std::uint64_t pixels = std::uint64_t{c.width} * c.height;
            // The word count is the pixel count rounded up to a multiple of 64, so 8,000 x 4,000
            // needs exactly 500,000 words.
            EXPECT_EQ(mask->bits, std::vector<std::uint64_t>((pixels + 63) / 64, 0));
        } else {
            EXPECT_EQ(mask.error().message(), "Invalid selection dimensions");
        }
    }
}

struct ValidateCase {
    const char* name;
    model::SelectionMask mask;
    const char* error;  // nullptr: valid
};

TEST(ValidateMask, ChecksSizeThenWordCountThenPadding) {
    // A 3 x 3 mask keeps its 9 pixels in bits 0 to 8 of one word. A 10 x 10 mask needs two words,
    // with 36 pixels in bits 0 to 35 of the second. The last three cases give the dimensions error
    // even where the word count is also wrong. The 16,385 x 1 case has the right 257 words, so it
    // fails on its side alone.
    const ValidateCase cases[] = {
        {"3x3 clear", {3, 3, {0}}, nullptr},
        {"3x3 all nine pixels", {3, 3, {0x1FF}}, nullptr},
        {"3x3 padding bit 9", {3, 3, {0x200}}, "Invalid selection padding"},
        {"3x3 padding bit 63", {3, 3, {std::uint64_t{1} << 63}}, "Invalid selection padding"},
        {"3x3 two words", {3, 3, {0, 0}}, "Invalid selection data"},
        {"3x3 no words", {3, 3, {}}, "Invalid selection data"},
        {"8x8 one full word, no padding", {8, 8, {~std::uint64_t{0}}}, nullptr},
        {"8x8 two words", {8, 8, {0, 0}}, "Invalid selection data"},
        {"10x10 second word padding", {10, 10, {0, std::uint64_t{1} << 36}}, "Invalid selection padding"},
        {"10x10 last pixel", {10, 10, {0, std::uint64_t{1} << 35}}, nullptr},
        {"width 0", {0, 3, {}}, "Invalid selection dimensions"},
        {"side 16,385", {16'385, 1, std::vector<std::uint64_t>(257, 0)}, "Invalid selection dimensions"},
        {"too many pixels, bad words too", {8'000, 4'001, {}}, "Invalid selection dimensions"},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = clipping::validate_mask(c.mask);
        if (c.error == nullptr) {
            EXPECT_TRUE(result.has_value());
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().message(), c.error);
        }
    }
}

TEST(MaskBit, PixelsArePackedRowMajorLeastSignificantBitFirst) {
    auto mask = clipping::empty_mask(10, 10).value();
    // Pixel (3, 6) has index 63: the top bit of word 0; (4, 6) is bit 0 of word 1.
    clipping::set_mask_bit(mask, 6 * 10 + 3);
    clipping::set_mask_bit(mask, 6 * 10 + 4);
    clipping::set_mask_bit(mask, 0);
    EXPECT_EQ(mask.bits[0], (std::uint64_t{1} << 63) | 1u);
    EXPECT_EQ(mask.bits[1], 1u);
    EXPECT_TRUE(clipping::mask_bit(mask, 63));
    EXPECT_TRUE(clipping::mask_bit(mask, 64));
    EXPECT_FALSE(clipping::mask_bit(mask, 65));
    EXPECT_FALSE(clipping::mask_bit(mask, 99));
    // Validation passes because indices 0, 63 and 64 all lie below the 100 pixels.
    EXPECT_TRUE(clipping::validate_mask(mask).has_value());
}

TEST(MaskBitDeathTest, AnIndexPastTheWordsEndsTheProcess) {
    const auto mask = clipping::empty_mask(3, 3).value();
    // Index 63 is padding but still inside the one word; 64 is past it.
    EXPECT_FALSE(clipping::mask_bit(mask, 63));
    // EXPECT_DEATH runs the statement in a child process and passes only if that process dies with
    // this text on standard error.
    EXPECT_DEATH((void)clipping::mask_bit(mask, 64), "Selection mask index out of range");
}

struct SampleCase {
    float u;
    float v;
    bool expected;
};

TEST(SampleMask, ReadsThePixelUnderTheNormalisedPoint) {
    // 4 x 2 mask with pixels (0, 0) and (3, 1) selected.
    auto mask = clipping::empty_mask(4, 2).value();
    clipping::set_mask_bit(mask, 0);
    clipping::set_mask_bit(mask, 1 * 4 + 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // With 4 columns and 2 rows, a point picks column floor(u * 4) and row floor(v * 2). The point
    // 0.24, 0.49 gives 0.96, 0.98, which is pixel (0, 0), and u = 0.25 gives column 1, which is
    // clear. Any coordinate outside [0, 1), NaN or infinite gives false rather than a pixel.
    const SampleCase cases[] = {
        {0.0f, 0.0f, true},
        {0.24f, 0.49f, true},
        {0.25f, 0.0f, false},
        {0.75f, 0.5f, true},
        {0.9999f, 0.9999f, true},  // last pixel
        {1.0f, 0.75f, false},
        {0.8f, 1.0f, false},  // the end of [0, 1) is outside
        {-0.1f, 0.0f, false},
        {-0.0f, 0.0f, true},  // negative zero is 0
        {nan, 0.0f, false},
        {0.0f, nan, false},
        {inf, 0.5f, false},
        {0.5f, -inf, false},
        // The largest float below 1 still lands in the last column.
        {std::nextafter(1.0f, 0.0f), 0.75f, true},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + ", " + std::to_string(c.v));
        EXPECT_EQ(clipping::sample_mask(mask, c.u, c.v), c.expected);
    }
}

}  // namespace
