#pragma once

#include <cstdint>
#include <vector>

#include "model/selection_mask.hpp"

namespace clipping {

// Chamfer steps in eighths of a pixel.
inline constexpr std::uint16_t distance_border = 4;    // the border runs between pixels
inline constexpr std::uint16_t distance_straight = 8;  // left, right, up, down
inline constexpr std::uint16_t distance_diagonal = 11;

// Per pixel (row-major), the distance to the selection's border in eighths of a
// pixel, at most `cap`. Unsigned on both sides of the border: the mask tells
// inside from outside. The mask must be valid.
[[nodiscard]] std::vector<std::uint16_t> chamfer_distance_field(const model::SelectionMask& mask, std::uint16_t cap);

}  // namespace clipping
