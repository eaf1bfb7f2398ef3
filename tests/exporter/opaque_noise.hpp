#pragma once

#include <cstdint>

#include "compositor/rgba_bitmap.hpp"
#include "support/pixel_noise.hpp"

namespace exporter_test {

// Opaque noise: neither encoder can shrink it much, and every row costs about
// the same number of encoded bytes.
inline compositor::RgbaBitmap opaque_noise(std::uint32_t width, std::uint32_t height) {
    compositor::RgbaBitmap bitmap = compositor::RgbaBitmap::zeroed(width, height);
    for (std::uint32_t i = 0; i < width * height; ++i) {
        const std::uint32_t v = test_support::mix(i + 1);
        bitmap.pixels[i * 4 + 0] = static_cast<std::uint8_t>(v);
        bitmap.pixels[i * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
        bitmap.pixels[i * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
        bitmap.pixels[i * 4 + 3] = 255;
    }
    return bitmap;
}

}  // namespace exporter_test
