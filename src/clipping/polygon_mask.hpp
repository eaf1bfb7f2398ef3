#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace clipping {

inline constexpr std::size_t max_selection_polygon_points = 100'000;

// Fills a lasso polygon (normalised image coordinates, closed implicitly) by the
// even-odd rule, one sample at each pixel's centre. No points selects the whole
// image; parts outside 0..1 select nothing.
[[nodiscard]] base::Result<model::SelectionMask> polygon_mask(std::uint32_t width, std::uint32_t height,
                                                              std::span<const model::Point> points);

}  // namespace clipping
