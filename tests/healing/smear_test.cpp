/*
 * Tests `healing::generate_smear`, which turns a cut-out bitmap into a streak image grown by the
 * streak length on every side. Its inputs are the cut-out, a streak length, an angle and a
 * threshold. Invalid settings must be reported before any size limit, and the output may hold at
 * most 4,000,000 pixels. The tests check that a flat square streaks only near its own edge with
 * the square's exact RGB, and they rebuild one alpha value exactly for threshold 0. Two identical
 * calls must give identical images.
 */
#include "healing/smear.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using compositor::RgbaBitmap;

// Every opaque pixel of the test squares has this colour, so streak pixels are checked against its
// RGB while only their alpha varies.
constexpr model::Rgba orange{240, 120, 20, 255};

// A one-colour opaque square of `side` pixels at (offset, offset) of a transparent cut-out.
RgbaBitmap square(std::uint32_t size, std::uint32_t offset, std::uint32_t side) {
    RgbaBitmap image = RgbaBitmap::zeroed(size, size);
    for (std::uint32_t y = offset; y < offset + side; ++y) {
        for (std::uint32_t x = offset; x < offset + side; ++x) image.set(x, y, orange);
    }
    return image;
}

TEST(GenerateSmear, RefusesBadSettingsBeforeSizes) {
    const RgbaBitmap small = square(8, 2, 4);
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t length;
        float angle;
        const char* message;
    };
    // Lengths 0 and 257 are refused, while 1 and 200 pass the settings check. NaN and infinite
    // angles are refused. The 16,000-wide case with length 257 still reports the settings error,
    // which shows that settings are checked before sizes.
    const Case cases[] = {
        {8, 8, 0, 0.0f, "Invalid smear settings"},
        {8, 8, 257, 0.0f, "Invalid smear settings"},
        {8, 8, 10, std::numeric_limits<float>::quiet_NaN(), "Invalid smear settings"},
        {8, 8, 10, std::numeric_limits<float>::infinity(), "Invalid smear settings"},
        {16'000, 10, 257, 0.0f, "Invalid smear settings"},
        {16'000, 10, 200, 0.0f, "Use a smaller cutout for smear generation"},  // 16,400 columns
        {1'999, 1'998, 1, 0.0f, "Use a smaller cutout for smear generation"},  // 2001 x 2000 pixels
    };
    for (const Case& c : cases) {
        // Only the 8-wide cases use the small square; the large cases need just their size, so
        // they use a zeroed bitmap. Every case passes threshold 70.
        const RgbaBitmap cutout = c.width == 8 ? small : RgbaBitmap::zeroed(c.width, c.height);
        const auto smear = healing::generate_smear(cutout, c.length, c.angle, 70);
        ASSERT_FALSE(smear) << c.message;
        EXPECT_EQ(smear.error().message(), c.message);
    }
}

TEST(GenerateSmear, LargestOutputAndTransparentCutoutGiveATransparentImage) {
    // 1998 x 1998 grown by 1 on every side is exactly 4,000,000 pixels.
    const auto smear = healing::generate_smear(RgbaBitmap::zeroed(1'998, 1'998), 1, 30.0f, 0);
    ASSERT_TRUE(smear) << smear.error().message();
    EXPECT_EQ(*smear, RgbaBitmap::zeroed(2'000, 2'000));
}

TEST(GenerateSmear, FlatSquareStreaksOnlyFromItsBorder) {
    const std::uint32_t length = 12;
    const RgbaBitmap cutout = square(20, 4, 12);
    const auto smear = healing::generate_smear(cutout, length, 0.0f, 70);
    ASSERT_TRUE(smear);
    // The output is the 20-pixel cut-out plus the length on both sides: 20 + 24 = 44 on each axis.
    ASSERT_EQ(smear->width, 20 + 2 * length);
    ASSERT_EQ(smear->height, 20 + 2 * length);
    bool streaked = false;
    for (std::uint32_t y = 0; y < smear->height; ++y) {
        for (std::uint32_t x = 0; x < smear->width; ++x) {
            const model::Rgba pixel = smear->at(x, y);
            // (p, q) are the output coordinates shifted back into cut-out coordinates. The square
            // covers p and q in 4..15.
            const int p = static_cast<int>(x) - static_cast<int>(length);
            const int q = static_cast<int>(y) - static_cast<int>(length);
            const bool square_row = q >= 4 && q < 16;
            // Outside the square's rows, or beyond p = 5 (its first two columns), the pixel must
            // be fully transparent. Within the square's rows to the left of that, a pixel may
            // carry a streak.
            if (!square_row || p > 5) {
                // Angle 0 looks only along the row, and inside the square (beyond its first columns) nothing changes.
                EXPECT_EQ(pixel, (model::Rgba{0, 0, 0, 0})) << x << ", " << y;
            } else if (pixel.a != 0) {
                streaked = true;
                EXPECT_EQ(pixel.r, orange.r);
                EXPECT_EQ(pixel.g, orange.g);
                EXPECT_EQ(pixel.b, orange.b);
            }
        }
    }
    EXPECT_TRUE(streaked);
    // Right next to the square's left edge the trail is strong.
    EXPECT_GT(smear->at(length + 3, length + 8).a, 200);
}

TEST(GenerateSmear, ThresholdZeroTakesTheNearestSampleColour) {
    const std::uint32_t length = 8;
    // The 12-pixel square at (2, 2) fills cut-out columns and rows 2..13 inside a 16 x 16 cut-out,
    // and threshold 0 is used.
    const auto smear = healing::generate_smear(square(16, 2, 12), length, 0.0f, 0);
    ASSERT_TRUE(smear);
    // Output pixel over cut-out pixel (6, 6), deep inside: the first sample is an edge.
    const float p = 6.0f;
    const float q = 6.0f;
    // For angle 0 the line index is just the row q, here 6. The jitter hashed from it sets the
    // streak between a quarter and all of the length, that is 2..8 for length 8.
    const auto line = static_cast<std::int32_t>(std::floor(1.0f * q - 0.0f * p));
    const std::uint32_t jitter = ((static_cast<std::uint32_t>(line) * 73244475u) >> 21) & 255u;
    const float streak = 8.0f * (0.25f + 0.75f * static_cast<float>(jitter) / 255.0f);
    // The first sample lies one eighth of the streak away. Alpha falls as 255 * sqrt(1 - t /
    // (streak + 1)), clamped to 0..255.
    const float t = 1.0f / 8.0f * streak;
    const auto strength =
        static_cast<std::uint8_t>(std::clamp(255.0f * std::sqrt(1.0f - t / (streak + 1.0f)), 0.0f, 255.0f));
    EXPECT_EQ(smear->at(length + 6, length + 6), (model::Rgba{orange.r, orange.g, orange.b, strength}));
}

// Identical calls must give equal bitmaps, so generation may not use any changing random source.
TEST(GenerateSmear, IsDeterministic) {
    const RgbaBitmap cutout = square(30, 6, 14);
    const auto first = healing::generate_smear(cutout, 20, 37.5f, 40);
    const auto second = healing::generate_smear(cutout, 20, 37.5f, 40);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
}

}  // namespace
