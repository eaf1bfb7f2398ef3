/*
 * Approximates each pixel's distance to the mask border with a two-pass chamfer transform. Pixels
 * with a 4-neighbour in the other state start at half a pixel and all others start at `cap`. A
 * forward pass pulls distances from the left and upper neighbours and a backward pass from the
 * right and lower ones. Steps of 8 and 11 eighths stand in for 1 and roughly √2 pixels.
 */
#include "clipping/distance_field.hpp"

#include <algorithm>

#include "clipping/mask_sampling.hpp"

namespace clipping {
namespace {

// Saturates at 65535, so a cap near the top of the range cannot wrap to a small distance.
std::uint16_t step(std::uint16_t value, std::uint16_t add) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(std::uint32_t{value} + add, 65'535));
}

}  // namespace

std::vector<std::uint16_t> chamfer_distance_field(const model::SelectionMask& mask, std::uint16_t cap) {
    const std::size_t width = mask.width;
    const std::size_t height = mask.height;
    std::vector<std::uint16_t> field(width * height, cap);
    // A cap below 4 still bounds the border pixels.
    const std::uint16_t border = std::min(distance_border, cap);
    auto bit = [&](std::size_t x, std::size_t y) { return mask_bit(mask, y * width + x); };

    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const bool m = bit(x, y);
            const bool differs = (x > 0 && bit(x - 1, y) != m) || (x + 1 < width && bit(x + 1, y) != m) ||
                                 (y > 0 && bit(x, y - 1) != m) || (y + 1 < height && bit(x, y + 1) != m);
            // Example: a border pixel holds 4, its straight neighbour away from the border 12, and
            // its diagonal neighbour 15, unless capped.
            if (differs) field[y * width + x] = border;
        }
    }

    for (std::size_t y = 0; y < height; ++y) {
        std::uint16_t* row = field.data() + y * width;
        const std::uint16_t* up = y > 0 ? row - width : nullptr;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint16_t v = row[x];
            if (x > 0) v = std::min(v, step(row[x - 1], distance_straight));
            if (up) {
                v = std::min(v, step(up[x], distance_straight));
                if (x > 0) v = std::min(v, step(up[x - 1], distance_diagonal));
                if (x + 1 < width) v = std::min(v, step(up[x + 1], distance_diagonal));
            }
            row[x] = v;
        }
    }

    // `y-- > 0` counts down from height - 1 to 0 without unsigned wrap-around, and so does the x
    // loop.
    for (std::size_t y = height; y-- > 0;) {
        std::uint16_t* row = field.data() + y * width;
        const std::uint16_t* down = y + 1 < height ? row + width : nullptr;
        for (std::size_t x = width; x-- > 0;) {
            std::uint16_t v = row[x];
            if (x + 1 < width) v = std::min(v, step(row[x + 1], distance_straight));
            if (down) {
                v = std::min(v, step(down[x], distance_straight));
                if (x > 0) v = std::min(v, step(down[x - 1], distance_diagonal));
                if (x + 1 < width) v = std::min(v, step(down[x + 1], distance_diagonal));
            }
            row[x] = v;
        }
    }
    return field;
}

}  // namespace clipping
