#include "compositor/resize_image.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "compositor/rgba_bitmap.hpp"

namespace {

using compositor::RgbaBitmap;

RgbaBitmap row_of(const std::vector<model::Rgba>& colours) {
    auto bitmap = RgbaBitmap::zeroed(static_cast<std::uint32_t>(colours.size()), 1);
    for (std::uint32_t x = 0; x < bitmap.width; ++x) bitmap.set(x, 0, colours[x]);
    return bitmap;
}

TEST(ResizeAreaAverage, EachOutputPixelIsTheMeanOfItsArea) {
    // 3 -> 2: output 0 covers source [0, 1.5), output 1 covers [1.5, 3).
    // (0 * 1 + 90 * 0.5) / 1.5 = 30; (90 * 0.5 + 180 * 1) / 1.5 = 150.
    const auto thirds =
        compositor::resize_area_average(row_of({{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}}), 2, 1);
    EXPECT_EQ(thirds, row_of({{30, 30, 30, 255}, {150, 150, 150, 255}}));

    // Colour is weighted by alpha: a transparent pixel lends no colour;
    // alpha is the plain mean, 127.5 rounded up.
    const auto halves = compositor::resize_area_average(row_of({{255, 0, 0, 0}, {0, 0, 255, 255}}), 1, 1);
    EXPECT_EQ(halves, row_of({{0, 0, 255, 128}}));

    // 2 x 2 blocks of a 4 x 2 image.
    auto blocks = RgbaBitmap::zeroed(4, 2);
    for (std::uint32_t y = 0; y < 2; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) blocks.set(x, y, {static_cast<std::uint8_t>(x * 10 + y), 0, 0, 255});
    }
    // means: (0 + 10 + 1 + 11) / 4 = 5.5 -> 6, (20 + 30 + 21 + 31) / 4 = 25.5 -> 26
    EXPECT_EQ(compositor::resize_area_average(blocks, 2, 1), row_of({{6, 0, 0, 255}, {26, 0, 0, 255}}));
}

TEST(ResizeTriangle, KeepsUniformImagesUniformAndDoesNotBleedTransparentColour) {
    auto source = RgbaBitmap::filled(7, 5, {40, 80, 120, 200});
    for (const auto& [w, h] : {std::pair{3u, 2u}, std::pair{14u, 11u}, std::pair{7u, 5u}}) {
        EXPECT_EQ(compositor::resize_triangle(source, w, h), RgbaBitmap::filled(w, h, {40, 80, 120, 200}));
    }
    // Scales where the filter's weights add up to well over one are renormalised, not refused.
    const auto wide = RgbaBitmap::filled(3000, 100, {40, 80, 120, 200});
    EXPECT_EQ(compositor::resize_triangle(wide, 2048, 68), RgbaBitmap::filled(2048, 68, {40, 80, 120, 200}));
    // Opaque blue beside transparent red: every visible output pixel stays blue.
    const auto mixed = compositor::resize_triangle(row_of({{255, 0, 0, 0}, {0, 0, 255, 255}}), 5, 1);
    for (std::uint32_t x = 0; x < mixed.width; ++x) {
        const auto p = mixed.at(x, 0);
        if (p.a != 0) {
            EXPECT_EQ((model::Rgba{p.r, p.g, p.b, 0}), (model::Rgba{0, 0, 255, 0})) << x;
        }
    }
}

TEST(ResizeTrianglePremultiplied, ResamplesEveryChannelAlike) {
    // Flat images stay exact whichever way they are resized, 3000 -> 2048 included.
    const model::Rgba flat{40, 80, 120, 200};
    const struct {
        std::uint32_t from_w, from_h, to_w, to_h;
    } sizes[] = {{7, 5, 3, 2}, {7, 5, 14, 11}, {7, 5, 7, 5}, {3000, 4, 2048, 3}, {900, 3, 768, 2}};
    for (const auto& c : sizes) {
        EXPECT_EQ(compositor::resize_triangle_premultiplied(RgbaBitmap::filled(c.from_w, c.from_h, flat), c.to_w,
                                                            c.to_h),
                  RgbaBitmap::filled(c.to_w, c.to_h, flat))
            << c.from_w << " -> " << c.to_w;
    }
    // Premultiplied transparent beside opaque blue: half of each, not full blue at half alpha
    // (which would paint the edge brighter than the image).
    EXPECT_EQ(compositor::resize_triangle_premultiplied(row_of({{0, 0, 0, 0}, {0, 0, 255, 255}}), 1, 1),
              row_of({{0, 0, 128, 128}}));
    // 4 -> 2: the triangle spans two source pixels each side of an output centre, the edge pixel
    // standing in for those beyond it: (0 x 4 + 60 x 3 + 120 x 1) / 8 = 37.5 and
    // (60 x 1 + 120 x 3 + 180 x 4) / 8 = 142.5.
    const auto ramp = compositor::resize_triangle_premultiplied(
        row_of({{0, 0, 0, 255}, {60, 0, 0, 255}, {120, 0, 0, 255}, {180, 0, 0, 255}}), 2, 1);
    EXPECT_NEAR(ramp.at(0, 0).r, 37.5, 0.51);
    EXPECT_NEAR(ramp.at(1, 0).r, 142.5, 0.51);
    EXPECT_EQ(compositor::resize_triangle_premultiplied(RgbaBitmap{}, 2, 2), RgbaBitmap::zeroed(2, 2));
}

TEST(Resize, ZeroSizesGiveEmptyBitmaps) {
    const auto source = RgbaBitmap::filled(4, 4, {1, 2, 3, 4});
    EXPECT_EQ(compositor::resize_triangle(source, 0, 3), RgbaBitmap::zeroed(0, 3));
    EXPECT_EQ(compositor::resize_area_average(source, 3, 0), RgbaBitmap::zeroed(3, 0));
    EXPECT_EQ(compositor::resize_triangle(RgbaBitmap{}, 2, 2), RgbaBitmap::zeroed(2, 2));
}

TEST(CopyRect, CopiesTheRectangleClippedToTheSource) {
    auto source = RgbaBitmap::zeroed(4, 3);
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x)
            source.set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    }
    const auto inner = compositor::copy_rect(source, 1, 1, 2, 2);
    ASSERT_EQ(inner.width, 2u);
    ASSERT_EQ(inner.height, 2u);
    EXPECT_EQ(inner.at(0, 0), (model::Rgba{1, 1, 0, 255}));
    EXPECT_EQ(inner.at(1, 1), (model::Rgba{2, 2, 0, 255}));
    const auto clipped = compositor::copy_rect(source, 3, 2, 10, 10);
    EXPECT_EQ(clipped, RgbaBitmap::filled(1, 1, {3, 2, 0, 255}));
    EXPECT_TRUE(compositor::copy_rect(source, 4, 0, 1, 1).empty());
    EXPECT_TRUE(compositor::copy_rect(source, 0xffff'ffff, 0xffff'ffff, 0xffff'ffff, 0xffff'ffff).empty());
}

}  // namespace
