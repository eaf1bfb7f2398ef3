/*
 * Builds owned RGBA bitmaps on zero-filled storage and copies clipped rectangles out of them. Both
 * factories take their bytes from pixel_bytes, which sizes storage at four bytes per pixel. zeroed
 * leaves those bytes at 0, and filled writes one colour into every pixel. copy_rect clips the
 * asked rectangle to the source, then copies it row by row into a zeroed bitmap of the clipped
 * size.
 */
#include "compositor/rgba_bitmap.hpp"

#include <algorithm>

#include "compositor/huge_pages.hpp"

namespace compositor {
namespace {

// Zeroed bytes for `count` pixels, in huge pages where the bitmap is large.
std::vector<std::uint8_t> pixel_bytes(std::size_t count) {
    // Reserving before the advice lets it cover the whole allocation before resize writes the
    // zeros and first touches the memory.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count * 4);
    advise_huge_pages(bytes.data(), bytes.capacity());
    bytes.resize(count * 4);
    return bytes;
}

}  // namespace

RgbaBitmap RgbaBitmap::filled(std::uint32_t width, std::uint32_t height, model::Rgba colour) {
    // The product is taken in size_t, so a large width times height does not wrap in 32 bits.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    RgbaBitmap bitmap{width, height, pixel_bytes(count)};
    for (std::size_t i = 0; i < count; ++i) {
        bitmap.pixels[i * 4 + 0] = colour.r;
        bitmap.pixels[i * 4 + 1] = colour.g;
        bitmap.pixels[i * 4 + 2] = colour.b;
        bitmap.pixels[i * 4 + 3] = colour.a;
    }
    return bitmap;
}

RgbaBitmap RgbaBitmap::zeroed(std::uint32_t width, std::uint32_t height) {
    return RgbaBitmap{width, height, pixel_bytes(static_cast<std::size_t>(width) * height)};
}

RgbaBitmap copy_rect(const RgbaBitmap& source, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                     std::uint32_t height) {
    // Clip in 64 bits so x + width cannot wrap.
    const auto x1 = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{x} + width, source.width));
    const auto y1 = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{y} + height, source.height));
    // Example: a source 100 wide, x = 90 and width 20 give x1 = 100 and a copy 10 wide. With x =
    // 120, x1 stays 100, so x >= x1 and the result is the default 0 x 0 bitmap.
    if (x >= x1 || y >= y1) return {};
    RgbaBitmap copy = RgbaBitmap::zeroed(x1 - x, y1 - y);
    for (std::uint32_t row = 0; row < copy.height; ++row) {
        const auto from = source.row(y + row).subspan(static_cast<std::size_t>(x) * 4, std::size_t{copy.width} * 4);
        std::ranges::copy(from, copy.row(row).begin());
    }
    return copy;
}

}  // namespace compositor
