#pragma once

#include <cstdint>
#include <optional>

#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace compositor {

// Bilinear sample at normalised (u, v) with alpha weighting, so transparent
// neighbours do not darken an image's edges; nullopt when all taps are
// transparent.
[[nodiscard]] std::optional<model::Rgba> sample_bilinear(const RgbaBitmap& source, float u, float v);

// Draws an image layer's decoded (or clipped) source into a band whose first
// row is output row `top`: one inverse-mapped bilinear sample a pixel, limited
// by the layer's lasso (2 x 2 samples a pixel) and blended at its opacity.
void draw_image_layer(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer,
                      const model::Image& image, const RgbaBitmap& source);

}  // namespace compositor
