#pragma once

#include "model/layer.hpp"
#include "model/values.hpp"

namespace app::canvas {

// A chapter point as a point of the layer's source image, normalised to 0..1
// over the whole image: relative to the layer's rectangle, then through its
// crop when it has one.
[[nodiscard]] model::Point source_point(const model::Layer& layer, const model::Image& image, model::Point point);

// Whether the layer's rectangle holds the point: x <= px < x + width and
// y <= py < y + height.
[[nodiscard]] bool rect_contains(const model::Layer& layer, model::Point point);

}  // namespace app::canvas
