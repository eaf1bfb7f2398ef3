/*
 * Tests smart_brush_select, which grows a brushed stroke into a whole connected figure against a
 * background, and border_palette, which gathers border colours into buckets. A figure with a
 * touching body and head plus a separate blot checks connectivity. Transparent and framed images
 * check how the background is chosen and the seed limit. Masks are read back row-major through one
 * local helper.
 */
#include "clipping/color_selection_smart.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "clipping/mask_sampling.hpp"

namespace {

using compositor::RgbaBitmap;

bool smart_selected(const model::SelectionMask& mask, std::uint32_t x, std::uint32_t y) {
    return clipping::mask_bit(mask, std::uint64_t{y} * mask.width + x);
}

constexpr model::Rgba white{255, 255, 255, 255};
constexpr model::Rgba ink{40, 40, 160, 255};
constexpr model::Rgba skin{230, 180, 150, 255};

// A figure of two touching parts (an ink body, a skin head) and a separate ink
// blot, on a 30 x 20 image filled with `background`.
RgbaBitmap figure_on(model::Rgba background) {
    // The head (rows 4–7) sits directly on top of the body (rows 8–15), so the two touch and form
    // one connected shape. The blot at x 20–24 stands apart.
    RgbaBitmap image = RgbaBitmap::filled(30, 20, background);
    for (std::uint32_t y = 8; y < 16; ++y) {
        for (std::uint32_t x = 5; x < 12; ++x) image.set(x, y, ink);
    }
    for (std::uint32_t y = 4; y < 8; ++y) {
        for (std::uint32_t x = 6; x < 11; ++x) image.set(x, y, skin);
    }
    for (std::uint32_t y = 5; y < 10; ++y) {
        for (std::uint32_t x = 20; x < 25; ++x) image.set(x, y, ink);
    }
    return image;
}

// Mirrors the body and head rectangles only, leaving out the blot, because the expected selection
// does not reach it.
bool in_figure(std::uint32_t x, std::uint32_t y) {
    return (y >= 8 && y < 16 && x >= 5 && x < 12) || (y >= 4 && y < 8 && x >= 6 && x < 11);
}

TEST(SmartBrushSelect, SelectsTheConnectedFigureAgainstAUniformBackground) {
    const RgbaBitmap image = figure_on(white);
    // A small dab on the body only.
    const std::vector<model::Point> points{{8.0f, 12.0f}};
    // The blot has the same ink colour as the body, so its absence from the expected mask shows
    // that the selection follows connectivity, not colour alone. The skin head joins even though
    // its colour is far from ink at tolerance 20.
    const auto mask = clipping::smart_brush_select(image, points, 1.0f, 1.0f, 20);
    ASSERT_TRUE(mask) << mask.error().message();
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < 30; ++x)
            EXPECT_EQ(smart_selected(*mask, x, y), in_figure(x, y)) << x << ", " << y;
    }
}

TEST(SmartBrushSelect, TransparentBorderGivesNoPaletteOnlyTransparencyIsBackground) {
    // Background transparent; the figure's neighbourhood holds a white box that is not background then.
    RgbaBitmap image = figure_on({255, 255, 255, 0});
    // Every pixel on the image edge stays transparent, so the border offers no opaque colour to
    // the palette.
    for (std::uint32_t y = 2; y < 18; ++y) {
        for (std::uint32_t x = 2; x < 15; ++x) {
            if (!in_figure(x, y)) image.set(x, y, white);
        }
    }
    const std::vector<model::Point> points{{8.0f, 12.0f}};
    const auto mask = clipping::smart_brush_select(image, points, 1.0f, 1.0f, 20);
    ASSERT_TRUE(mask);
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < 30; ++x) {
            // The whole box from (2, 2) to (14, 17) is selected, so growth crosses from the figure
            // into white and stops only at transparency.
            EXPECT_EQ(smart_selected(*mask, x, y), y >= 2 && y < 18 && x >= 2 && x < 15) << x << ", " << y;
        }
    }
}

TEST(SmartBrushSelect, StrokeOnTheBackgroundIsRefused) {
    // The stroke runs from (1, 1) to (3, 18) with radius 1, touching only white columns left of
    // the body, which starts at x = 5.
    const std::vector<model::Point> points{{1.0f, 1.0f}, {3.0f, 18.0f}};
    const auto mask = clipping::smart_brush_select(figure_on(white), points, 1.0f, 1.0f, 20);
    ASSERT_FALSE(mask);
    EXPECT_EQ(mask.error().message(), "Brush over the character, or use Lasso on a busy background");
    // A stroke wholly outside the image fails with the brush rasteriser's message instead.
    const std::vector<model::Point> outside{{-9.0f, -9.0f}};
    EXPECT_EQ(clipping::smart_brush_select(figure_on(white), outside, 1.0f, 1.0f, 20).error().message(),
              "Brush inside the image");
}

TEST(SmartBrushSelect, SeedQueueHoldsAtMostFourMillion) {
    // A white frame around a red interior: every brushed interior pixel is a seed.
    const auto framed = [](std::uint32_t width, std::uint32_t height) {
        // Filling red and then overwriting the outer ring with white leaves a (width - 2) ×
        // (height - 2) red interior.
        RgbaBitmap image = RgbaBitmap::filled(width, height, {200, 0, 0, 255});
        for (std::uint32_t x = 0; x < width; ++x) {
            image.set(x, 0, white);
            image.set(x, height - 1, white);
        }
        for (std::uint32_t y = 0; y < height; ++y) {
            image.set(0, y, white);
            image.set(width - 1, y, white);
        }
        return image;
    };
    const std::vector<model::Point> everywhere{{1.0f, 1.0f}};
    // The interior of a 4,002 × 1,002 image is 4,000 × 1,000 = 4,000,000 seeds, exactly the limit;
    // the white frame stays unselected.
    const auto at_limit = clipping::smart_brush_select(framed(4'002, 1'002), everywhere, 16'384.0f, 16'384.0f, 10);
    ASSERT_TRUE(at_limit) << at_limit.error().message();
    EXPECT_TRUE(smart_selected(*at_limit, 1, 1));
    EXPECT_FALSE(smart_selected(*at_limit, 0, 0));
    // One more column makes 4,001 × 1,000 = 4,001,000 seeds, which is refused.
    const auto past = clipping::smart_brush_select(framed(4'003, 1'002), everywhere, 16'384.0f, 16'384.0f, 10);
    ASSERT_FALSE(past);
    EXPECT_EQ(past.error().message(), "Use a smaller selection brush");
}

TEST(BorderPalette, CountsOpaqueEnoughPixelsIntoColourBuckets) {
    RgbaBitmap image = RgbaBitmap::zeroed(4, 1);
    image.set(0, 0, {10, 30, 50, 31});   // too transparent to count
    image.set(1, 0, {10, 30, 50, 32});   // bucket (0, 1, 2)
    image.set(2, 0, {23, 47, 71, 255});  // the same bucket
    image.set(3, 0, {24, 30, 50, 255});  // red 24 starts the next bucket
    // As the cases show, buckets are keyed by red, green and blue, each cut into steps of 24 and
    // packed as red << 16 | green << 8 | blue. Each bucket keeps a count and per-channel sums.
    clipping::BorderBuckets buckets;
    // Alpha only gates the pixel (32 or more counts) and is not summed.
    for (std::uint32_t x = 0; x < 4; ++x) clipping::border_palette(image, buckets, x, 0);
    clipping::border_palette(image, buckets, 1, 0);  // a pixel given twice counts twice
    ASSERT_EQ(buckets.size(), 2u);
    const std::uint32_t first = 0u << 16 | 1u << 8 | 2u;
    const std::uint32_t second = 1u << 16 | 1u << 8 | 2u;
    // Bucket (0, 1, 2) receives pixel 1 twice and pixel 2 once: a count of 3 and sums of 43, 107
    // and 171.
    EXPECT_EQ(buckets.at(first), (clipping::BorderBucket{3, 10 + 23 + 10, 30 + 47 + 30, 50 + 71 + 50}));
    EXPECT_EQ(buckets.at(second), (clipping::BorderBucket{1, 24, 30, 50}));
}

TEST(BorderPaletteDeathTest, PixelOutsideTheImageEndsTheProcess) {
    const RgbaBitmap image = RgbaBitmap::zeroed(4, 4);
    clipping::BorderBuckets buckets;
    // x = 4 equals the width, one past the last column. The call ends the process with this
    // message rather than returning an error, hence EXPECT_DEATH.
    EXPECT_DEATH(clipping::border_palette(image, buckets, 4, 0), "Border palette pixel lies outside the image");
}

}  // namespace
