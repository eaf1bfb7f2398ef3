/*
 * Wraps content_aware_fill for whole regions. It validates the size and mask, refuses a mask with
 * nothing painted, shrinks images whose longer side is above max_fill_working_side, fills them and
 * scales them back. It then keeps only the masked pixels, made opaque, on an otherwise zeroed
 * image.
 */
#include "healing/fill_masked_region.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/saturating_cast.hpp"
#include "compositor/resize_image.hpp"
#include "healing/content_aware_fill.hpp"

namespace healing {

namespace {

std::uint32_t reduced_side(std::uint32_t side, float scale) {
    // The side is never below fill_window, so the reduced image still passes content_aware_fill's
    // size check.
    return std::max(base::saturating_cast<std::uint32_t>(std::round(static_cast<float>(side) * scale)), fill_window);
}

base::Result<compositor::RgbaBitmap> fill_reduced(const compositor::RgbaBitmap& image,
                                                  std::span<const std::uint8_t> mask, float scale) {
    const std::uint32_t width = reduced_side(image.width, scale);
    const std::uint32_t height = reduced_side(image.height, scale);
    const compositor::RgbaBitmap small = compositor::resize_triangle(image, width, height);
    std::vector<std::uint8_t> small_mask(static_cast<std::size_t>(width) * height, 0);
    // Each painted pixel marks the reduced pixel it maps to by integer scaling, so no painted
    // pixel is lost when shrinking; at 1536 to 768 wide, x 1001 maps to 500.
    for (std::uint32_t y = 0; y < image.height; ++y) {
        const std::uint64_t row = static_cast<std::uint64_t>(y) * height / image.height;
        for (std::uint32_t x = 0; x < image.width; ++x) {
            if (mask[static_cast<std::size_t>(y) * image.width + x] == 0) continue;
            const std::uint64_t column = static_cast<std::uint64_t>(x) * width / image.width;
            small_mask[row * width + column] = 1;
        }
    }
    auto filled = content_aware_fill(small, small_mask);
    if (!filled) return filled;
    // The whole filled image is scaled back, so unmasked pixels are resampled too;
    // fill_masked_region keeps only the masked ones.
    return compositor::resize_triangle(*filled, image.width, image.height);
}

}  // namespace

base::Result<compositor::RgbaBitmap> fill_masked_region(const compositor::RgbaBitmap& image,
                                                        std::span<const std::uint8_t> mask) {
    const std::uint64_t pixel_count = static_cast<std::uint64_t>(image.width) * image.height;
    if (image.width < fill_window || image.height < fill_window || pixel_count > max_fill_pixels ||
        mask.size() != pixel_count) {
        return base::fail("Invalid fill region");
    }
    if (std::none_of(mask.begin(), mask.end(), [](std::uint8_t painted) { return painted != 0; })) {
        return base::fail("No painted area");
    }
    // For example, a 1536 x 1000 region gives 768 / 1536 = 0.5; the scale is exactly 1 only when
    // the longer side is at most 768.
    const float scale = std::min(
        1.0f, static_cast<float>(max_fill_working_side) / static_cast<float>(std::max(image.width, image.height)));
    auto filled = scale == 1.0f ? content_aware_fill(image, mask) : fill_reduced(image, mask, scale);
    if (!filled) return filled;
    compositor::RgbaBitmap patch = compositor::RgbaBitmap::zeroed(image.width, image.height);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == 0) continue;
        // Only RGB is copied and alpha is forced to 255, so filled pixels are opaque whatever the
        // fill's alpha; unmasked pixels keep zeroed's value.
        std::copy_n(filled->pixels.data() + i * 4, 3, patch.pixels.data() + i * 4);
        patch.pixels[i * 4 + 3] = 255;
    }
    return patch;
}

}  // namespace healing
