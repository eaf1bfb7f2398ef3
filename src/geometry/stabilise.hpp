#pragma once

#include "model/values.hpp"

namespace geometry {

// Where the brush pen goes when the pointer reaches `pointer`: smoothing 0
// follows the pointer exactly; more smoothing, or a lower zoom, lets the pen
// trail further behind.
[[nodiscard]] model::Point stabilise_point(model::Point previous, model::Point pointer, float smoothing, float zoom);

}  // namespace geometry
