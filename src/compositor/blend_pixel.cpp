/*
 * Blends colours onto RGBA8 pixels. blend_pixel does a straight-alpha source-over of one colour.
 * composite_over clips the source rectangle to the target and blends each overlapping pixel at
 * full strength.
 */
#include "compositor/blend_pixel.hpp"

#include <algorithm>
#include <cmath>

#include "compositor/channel.hpp"

namespace compositor {

void blend_pixel(std::span<std::uint8_t, 4> pixel, model::Rgba colour, float factor) {
    // NaN compares false everywhere: fmax turns a NaN factor into no blend.
    const float a = std::clamp(std::fmax(static_cast<float>(colour.a) / 255.0f * factor, 0.0f), 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const float d = static_cast<float>(pixel[3]) / 255.0f;
    // Result alpha is a + d(1 - a); a = 0.5 over d = 0.5 gives 0.75.
    const float out = (1.0f - a) * d + a;
    const std::uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        // Each channel is weighted by its alpha share, then divided by out to return to straight
        // alpha. out is above 0 because a > 0.
        pixel[c] =
            to_channel((static_cast<float>(pixel[c]) * d * (1.0f - a) + static_cast<float>(source[c]) * a) / out);
    }
    pixel[3] = to_channel(out * 255.0f);
}

void composite_over(RgbaBitmap& target, const RgbaBitmap& source, std::int64_t x, std::int64_t y) {
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    // When there is no overlap, x1 <= x0 or y1 <= y0, and the loops do nothing.
    const std::int64_t x1 = std::min<std::int64_t>(x + source.width, target.width);
    const std::int64_t y1 = std::min<std::int64_t>(y + source.height, target.height);
    for (std::int64_t ty = y0; ty < y1; ++ty) {
        for (std::int64_t tx = x0; tx < x1; ++tx) {
            const model::Rgba colour =
                source.at(static_cast<std::uint32_t>(tx - x), static_cast<std::uint32_t>(ty - y));
            blend_pixel(target.pixel(static_cast<std::uint32_t>(tx), static_cast<std::uint32_t>(ty)), colour, 1.0f);
        }
    }
}

}  // namespace compositor
