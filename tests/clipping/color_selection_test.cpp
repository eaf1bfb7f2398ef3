/*
 * Tests select_by_color and flood_select. select_by_color selects pixels whose premultiplied RGBA
 * is within a tolerance of the clicked pixel, either anywhere in the image or only in the region
 * connected to the click; flood_select gives the connected form directly. Cases cover clicks
 * outside the image, uniform and one-pixel images, transparency, the inclusive tolerance,
 * connectivity and the size limit.
 */
#include "clipping/color_selection.hpp"

#include <gtest/gtest.h>

#include "clipping/mask_sampling.hpp"

namespace {

using compositor::RgbaBitmap;

std::uint64_t selected_count(const model::SelectionMask& mask) {
    std::uint64_t count = 0;
    // Reads each of the width * height bits through mask_bit, so unused bits in the last word are
    // never counted.
    for (std::uint64_t i = 0; i < std::uint64_t{mask.width} * mask.height; ++i) count += clipping::mask_bit(mask, i);
    return count;
}

bool selected(const model::SelectionMask& mask, std::uint32_t x, std::uint32_t y) {
    return clipping::mask_bit(mask, std::uint64_t{y} * mask.width + x);
}

TEST(SelectByColor, ClicksOutsideTheImageAreRefused) {
    const RgbaBitmap image = RgbaBitmap::filled(4, 3, {10, 20, 30, 255});
    struct Case {
        std::uint32_t x;
        std::uint32_t y;
        bool connected;
        const char* message;
    };
    const Case cases[] = {
        {4, 0, false, "Click inside the image"},
        {0, 3, false, "Click inside the image"},
        {4, 0, true, "Click inside the selected image"},
        {0, 3, true, "Click inside the selected image"},
    };
    for (const Case& c : cases) {
        // Coordinates equal to the width or height are the first values outside the image. The
        // message depends on whether connected mode was asked for.
        const auto mask = clipping::select_by_color(image, c.x, c.y, 0, c.connected);
        ASSERT_FALSE(mask);
        EXPECT_EQ(mask.error().message(), c.message);
    }
    // flood_select shares the connected-mode message.
    EXPECT_EQ(clipping::flood_select(image, 4, 0, 0).error().message(), "Click inside the selected image");
}

TEST(SelectByColor, OnePixelImageAndUniformImagesSelectEverything) {
    for (const bool connected : {false, true}) {
        // The lone pixel is selected even with alpha 4 and tolerance 0, since it is the clicked
        // pixel itself.
        const auto one = clipping::select_by_color(RgbaBitmap::filled(1, 1, {1, 2, 3, 4}), 0, 0, 0, connected);
        ASSERT_TRUE(one);
        EXPECT_TRUE(selected(*one, 0, 0));
        const auto uniform = clipping::select_by_color(RgbaBitmap::filled(7, 5, {90, 80, 70, 255}), 3, 2, 0, connected);
        ASSERT_TRUE(uniform);
        // All 7 × 5 = 35 pixels match at tolerance 0 in both modes, and the mask takes the image's
        // size.
        EXPECT_EQ(selected_count(*uniform), 35u);
        EXPECT_EQ(uniform->width, 7u);
        EXPECT_EQ(uniform->height, 5u);
    }
}

TEST(SelectByColor, TransparentPixelsMatchWhateverTheirColour) {
    RgbaBitmap image = RgbaBitmap::zeroed(3, 1);
    image.set(0, 0, {255, 0, 0, 0});
    image.set(1, 0, {0, 255, 0, 0});
    image.set(2, 0, {0, 0, 255, 0});
    // At alpha 0 every premultiplied channel is 0, so three pixels of different colour all match
    // at tolerance 0.
    const auto mask = clipping::select_by_color(image, 0, 0, 0, true);
    ASSERT_TRUE(mask);
    EXPECT_EQ(selected_count(*mask), 3u);
}

TEST(SelectByColor, ToleranceComparesPremultipliedChannelsInclusively) {
    // Alpha 128 halves the colour: floor(200 * 128 / 255) = 100, floor(150 * 128 / 255) = 75.
    RgbaBitmap image = RgbaBitmap::zeroed(3, 1);
    image.set(0, 0, {200, 0, 0, 128});
    image.set(1, 0, {150, 0, 0, 128});  // premultiplied red differs by 25
    // Premultiplied red here is floor(200 * 154 / 255) = 120, which is within 25 of 100. The alpha
    // gap of 26 is what keeps this pixel out, so alpha is compared as a channel too.
    image.set(2, 0, {200, 0, 0, 154});  // alpha differs by 26
    const auto at_25 = clipping::select_by_color(image, 0, 0, 25, false);
    ASSERT_TRUE(at_25);
    EXPECT_TRUE(selected(*at_25, 1, 0));
    EXPECT_FALSE(selected(*at_25, 2, 0));
    const auto at_24 = clipping::select_by_color(image, 0, 0, 24, false);
    ASSERT_TRUE(at_24);
    // At 24 the red gap of 25 is too large, showing that the comparison is <= tolerance.
    EXPECT_FALSE(selected(*at_24, 1, 0));
}

TEST(SelectByColor, ConnectedSelectsOnlyTheClickedArea) {
    // Two red areas split by a blue column.
    RgbaBitmap image = RgbaBitmap::filled(5, 3, {255, 0, 0, 255});
    for (std::uint32_t y = 0; y < 3; ++y) image.set(2, y, {0, 0, 255, 255});
    const auto everywhere = clipping::select_by_color(image, 0, 0, 10, false);
    const auto connected = clipping::select_by_color(image, 0, 0, 10, true);
    ASSERT_TRUE(everywhere);
    ASSERT_TRUE(connected);
    // The 15 pixels minus the 3 blue ones give 12. The connected region from (0, 0) holds only
    // columns 0 and 1, which is 6 pixels.
    EXPECT_EQ(selected_count(*everywhere), 12u);
    EXPECT_EQ(selected_count(*connected), 6u);
    EXPECT_TRUE(selected(*connected, 1, 2));
    EXPECT_FALSE(selected(*connected, 3, 0));
    // Connected select_by_color and flood_select give equal masks for the same click and
    // tolerance.
    EXPECT_EQ(*connected, *clipping::flood_select(image, 0, 0, 10));
}

TEST(SelectByColor, FloodComparesWithTheClickedColourNotTheNeighbours) {
    // A gradient of steps of 10: each step is within 10 of the last, but only two are within 10 of the first.
    RgbaBitmap image = RgbaBitmap::zeroed(6, 1);
    for (std::uint32_t x = 0; x < 6; ++x) image.set(x, 0, {static_cast<std::uint8_t>(x * 10), 0, 0, 255});
    const auto mask = clipping::flood_select(image, 0, 0, 10);
    ASSERT_TRUE(mask);
    // Only reds 0 and 10 are within 10 of the clicked 0; chaining from neighbour to neighbour
    // would have taken all 6.
    EXPECT_EQ(selected_count(*mask), 2u);
}

TEST(SelectByColor, ImagesBeyondTheMaskLimitsAreRefused) {
    const RgbaBitmap image = RgbaBitmap::zeroed(16'385, 1);
    // A width of 16,385 is refused by both entry points even though the click at (0, 0) is inside.
    EXPECT_EQ(clipping::select_by_color(image, 0, 0, 0, false).error().message(), "Invalid selection dimensions");
    EXPECT_EQ(clipping::flood_select(image, 0, 0, 0).error().message(), "Invalid selection dimensions");
}

}  // namespace
