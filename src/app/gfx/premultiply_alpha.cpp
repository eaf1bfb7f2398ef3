/*
 * Premultiplies a bitmap in place, moving four bytes at a time and scaling the three colour bytes
 * of each pixel by its alpha.
 */
#include "app/gfx/premultiply_alpha.hpp"

#include <cstddef>
#include <cstdint>

namespace image_helpers {

void premultiply_alpha(compositor::RgbaBitmap& bitmap) {
    std::uint8_t* pixel = bitmap.pixels.data();
    std::uint8_t* const end = pixel + bitmap.pixels.size();
    for (; pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: c = 200, a = 64 gives 12927 / 255 = 50.
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

}  // namespace image_helpers
