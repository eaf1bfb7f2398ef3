#include "compositor/encode_image.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "compositor/decode_image.hpp"

namespace {

using compositor::RgbaBitmap;

RgbaBitmap gradient(std::uint32_t width, std::uint32_t height) {
    auto bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            bitmap.set(x, y, {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                              static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return bitmap;
}

TEST(EncodePng, RoundTripsEveryByteIncludingAlpha) {
    const auto bitmap = gradient(31, 17);
    const auto png = compositor::encode_png(bitmap);
    ASSERT_TRUE(png.has_value()) << png.error().message();
    const auto decoded = compositor::decode_image(*png);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    EXPECT_EQ(*decoded, bitmap);
}

TEST(EncodeJpeg, QualityMustBeWithinOneToHundred) {
    const auto image = compositor::drop_alpha(gradient(8, 8));
    for (const std::uint8_t quality : {0, 101, 255}) {
        const auto jpeg = compositor::encode_jpeg(image, quality);
        ASSERT_FALSE(jpeg.has_value());
        EXPECT_EQ(jpeg.error().message(), "JPEG quality must be between 1 and 100");
    }
    for (const std::uint8_t quality : {1, 100}) EXPECT_TRUE(compositor::encode_jpeg(image, quality).has_value());
}

TEST(EncodeJpeg, DropsAlphaAndDecodesCloseToTheColours) {
    const auto bitmap = RgbaBitmap::filled(16, 16, {200, 100, 50, 7});
    const auto image = compositor::drop_alpha(bitmap);
    ASSERT_EQ(image.pixels.size(), 16u * 16u * 3u);
    EXPECT_EQ(image.pixels[0], 200);
    EXPECT_EQ(image.pixels[1], 100);
    EXPECT_EQ(image.pixels[2], 50);
    const auto decoded = compositor::decode_image(compositor::encode_jpeg(image, 95).value());
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    for (std::uint32_t i = 0; i < 16u * 16u; ++i) {
        const auto* p = decoded->pixels.data() + std::size_t{i} * 4;
        EXPECT_LE(std::abs(p[0] - 200), 3);
        EXPECT_LE(std::abs(p[1] - 100), 3);
        EXPECT_LE(std::abs(p[2] - 50), 3);
        EXPECT_EQ(p[3], 255);
    }
}

}  // namespace
