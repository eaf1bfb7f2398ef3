/*
 * Converts a layer's chapter rectangle into the band's pixel rectangle, clamped to the bitmap.
 */
#include "compositor/layer_pixel_rect.hpp"

#include <algorithm>
#include <cmath>

#include "base/saturating_cast.hpp"

namespace compositor {
namespace {

// An already rounded edge clamped to 0..limit; NaN becomes 0.
std::uint32_t clamp_pixel_edge(float edge, std::uint32_t limit) {
    const auto value = base::saturating_cast<std::int64_t>(edge);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, limit));
}

}  // namespace

PixelRect layer_pixel_rect(const RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer) {
    const auto t = static_cast<float>(top);
    // Floor on the near edges and ceil on the far ones keep partly covered pixels: x 1.3 and width
    // 2 at scale 2 span 2.6..6.6, which gives x0 2 and x1 7.
    return PixelRect{
        clamp_pixel_edge(std::floor(scale * layer.x), bitmap.width),
        clamp_pixel_edge(std::floor(scale * layer.y - t), bitmap.height),
        clamp_pixel_edge(std::ceil((layer.x + layer.width) * scale), bitmap.width),
        clamp_pixel_edge(std::ceil((layer.y + layer.height) * scale - t), bitmap.height),
    };
}

}  // namespace compositor
