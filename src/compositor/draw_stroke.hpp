#pragma once

#include <cstdint>
#include <span>

#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace compositor {

// An anti-aliased, round-capped polyline of full width `size` chapter pixels
// onto a band whose first row is output row `top`, at `scale` output pixels
// per chapter pixel. Points are relative to the layer's (x, y); the layer's
// opacity scales the blend. Overlapping segments take the larger coverage,
// so joints are not darker.
void draw_stroke(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer,
                 std::span<const model::Point> points, model::Rgba color, float size);

}  // namespace compositor
