#pragma once

#include <span>
#include <vector>

#include "model/values.hpp"

namespace compositor {

// The part of a normalised polygon inside the unit square (points on its
// sides count as inside), without repeated points; empty when fewer than
// three points remain or the input has fewer than three or a non-finite one.
[[nodiscard]] std::vector<model::Point> clip_polygon_to_unit_square(std::span<const model::Point> polygon);

}  // namespace compositor
