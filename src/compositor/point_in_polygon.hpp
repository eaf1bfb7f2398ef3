#pragma once

#include <span>

#include "model/values.hpp"

namespace compositor {

// Even-odd inside test; a point on an edge (cross product within 1e-7)
// counts as inside. An empty polygon contains every point; a polygon of one
// or two points, a non-finite point or a non-finite edge contains nothing.
[[nodiscard]] bool point_in_polygon(model::Point p, std::span<const model::Point> polygon);

}  // namespace compositor
