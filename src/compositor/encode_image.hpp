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

// Threads that compress one PNG side by side, at most.
inline constexpr unsigned max_png_threads = 8;
// The PNG format's limit on either side.
inline constexpr std::uint32_t max_png_side = 0x7fffffff;

// An 8-bit RGBA PNG with libpng's default filtering (each row's filter chosen
// by the smallest sum of magnitudes) and zlib's default compression level.
// The rows are compressed in pieces of a few hundred kilobytes on up to
// `max_threads` threads into one zlib stream, one IDAT chunk a piece; the
// bytes are the same whatever the number of threads. Refused with "PNG images
// must be between 1 and 2,147,483,647 pixels on each side".
[[nodiscard]] base::Result<std::vector<std::uint8_t>> encode_png(const RgbaBitmap& bitmap,
                                                                 unsigned max_threads = max_png_threads);

// A baseline JPEG at `quality` (1..100, else "JPEG quality must be between 1 and 100").
[[nodiscard]] base::Result<std::vector<std::uint8_t>> encode_jpeg(const RgbImage& image, std::uint8_t quality);

}  // namespace compositor
