#pragma once

#include <cstdint>
#include <span>

#include "compositor/rgba_bitmap.hpp"
#include "model/values.hpp"

namespace compositor {

// Straight-alpha source-over of `colour` at strength `factor` onto one pixel,
// in 32-bit floats, rounded half away from zero and clamped. A factor above 1
// saturates. Every colour write of every renderer goes through here.
void blend_pixel(std::span<std::uint8_t, 4> pixel, model::Rgba colour, float factor);

// Source-over of every pixel of `source` onto `target` with its top-left
// corner at (x, y) (may lie partly or wholly outside the target).
void composite_over(RgbaBitmap& target, const RgbaBitmap& source, std::int64_t x, std::int64_t y);

}  // namespace compositor
