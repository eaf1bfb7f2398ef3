/*
 * Builds seeded RGBA panel artwork for the benchmarks: every channel of every pixel is computed
 * only from its coordinates, the seed and `mix`, so a given size, seed and `grain` flag always
 * produce the same bitmap.
 */
#pragma once

#include <cstdint>

#include "../tests/support/pixel_noise.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace bench_support {

// Painted-looking panels: gradients, blocks and, with `grain`, fine noise,
// with transparent corners.
inline compositor::RgbaBitmap panel_artwork(std::uint32_t width, std::uint32_t height, std::uint32_t seed,
                                            bool grain) {
    using test_support::mix;
    auto bitmap = compositor::RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Constant over each 32 x 32 tile and masked to 0..63; the row factor 131 keeps
            // vertically neighbouring tiles from repeating the same value.
            const std::uint32_t block = mix(seed + (y / 32) * 131 + x / 32) & 63u;
            const std::uint32_t noise = grain ? mix(seed ^ (y * width + x)) & 3u : 0u;
            const auto p = bitmap.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            // At most 63 * 4 + 3 = 255, so green never wraps.
            p[1] = static_cast<std::uint8_t>(block * 4 + noise);
            p[2] = static_cast<std::uint8_t>(y * 255 / height);
            // Both axes must be in their outer tenth, so only the four corner rectangles are
            // clear: for width 900 that is x < 90 or x > 810.
            const bool corner = (x < width / 10 || x > width * 9 / 10) && (y < height / 10 || y > height * 9 / 10);
            p[3] = corner ? 0 : 255;
        }
    }
    return bitmap;
}

}  // namespace bench_support
