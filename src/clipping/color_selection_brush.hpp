#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace clipping {

// Limits of a selection brush stroke, checked before anything is painted.
inline constexpr std::size_t max_brush_points = 2'000;
inline constexpr std::uint64_t max_brush_box_pixels = 64'000'000;
inline constexpr float min_brush_radius = 0.5f;
inline constexpr float max_brush_radius = 16'384.0f;

// The pixels whose centres lie within the elliptical brush (radii in image
// pixels) swept along the stroke, plus the pixels under the points themselves.
[[nodiscard]] base::Result<model::SelectionMask> rasterise_brush_strokes(std::uint32_t width, std::uint32_t height,
                                                                         std::span<const model::Point> points,
                                                                         float radius_x, float radius_y);

// The brushed pixels grown into 4-connected neighbours that match, in the
// premultiplied form, the colour of the border pixel they grew from.
[[nodiscard]] base::Result<model::SelectionMask> brush_select_grow(const compositor::RgbaBitmap& image,
                                                                   std::span<const model::Point> points, float radius_x,
                                                                   float radius_y, std::uint8_t tolerance);

}  // namespace clipping
