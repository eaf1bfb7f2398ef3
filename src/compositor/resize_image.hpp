#pragma once

#include <cstdint>

#include "compositor/rgba_bitmap.hpp"

namespace compositor {

// Resampled with the triangle (linear) filter, edges clamped, colour weighted
// by alpha so transparent pixels do not bleed their colour. A zero target
// side or an empty source gives an empty bitmap of the asked size.
[[nodiscard]] RgbaBitmap resize_triangle(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height);

// The same filter for a bitmap whose colour is already premultiplied by
// alpha: every channel is resampled alike, which is what keeps transparent
// colour out. Weighting such colour by alpha again would brighten soft edges.
[[nodiscard]] RgbaBitmap resize_triangle_premultiplied(const RgbaBitmap& source, std::uint32_t width,
                                                       std::uint32_t height);

// Each output pixel is the mean of the source area it covers (fractional
// pixels weighted by their covered share, colour weighted by alpha).
[[nodiscard]] RgbaBitmap resize_area_average(const RgbaBitmap& source, std::uint32_t width, std::uint32_t height);

}  // namespace compositor
