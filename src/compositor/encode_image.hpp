#pragma once

#include <cstdint>
#include <vector>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace compositor {

inline constexpr std::uint8_t min_jpeg_quality = 1;
inline constexpr std::uint8_t max_jpeg_quality = 100;

// An owned 8-bit RGB image, rows top to bottom; pixels.size() == width * height * 3.
struct RgbImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;

    friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

// The three colour bytes of every pixel; alpha is dropped, not composited.
[[nodiscard]] RgbImage drop_alpha(const RgbaBitmap& bitmap);

// An 8-bit RGBA PNG with the codec's default compression and filtering.
[[nodiscard]] base::Result<std::vector<std::uint8_t>> encode_png(const RgbaBitmap& bitmap);

// A baseline JPEG at `quality` (1..100, else "JPEG quality must be between 1 and 100").
[[nodiscard]] base::Result<std::vector<std::uint8_t>> encode_jpeg(const RgbImage& image, std::uint8_t quality);

}  // namespace compositor
