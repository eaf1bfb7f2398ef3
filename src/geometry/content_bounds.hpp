#pragma once

#include <optional>

#include "geometry/rect.hpp"
#include "model/layer.hpp"

namespace geometry {

// The chapter rectangle a layer actually draws into: a stroke's points grown
// by its size, the visible part of a clipped or lassoed image, or the layer's
// own rectangle; none when the layer or the result is not a usable rectangle.
[[nodiscard]] std::optional<Rect> layer_content_bounds(const model::Layer& layer);

}  // namespace geometry
