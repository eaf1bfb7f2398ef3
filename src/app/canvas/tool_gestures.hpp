#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "clipping/combine_masks.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace app::canvas {

// The most points a tool drag keeps.
inline constexpr std::size_t max_tool_points = 2000;

// How a selection drag combines with the selection: Alt subtracts (also with
// Shift), Shift adds, otherwise it replaces.
[[nodiscard]] clipping::MaskCombine selection_combine_for(bool alt, bool shift);

// A drag frame of the stroke tools: the stabilised pointer joins the points
// while fewer than the most are kept and it lies more than 4 / zoom from the
// last one.
void add_stroke_point(std::vector<model::Point>& points, model::Point pointer, float stabilizer, float zoom);

// The rectangle from the drag's first point to `corner`: closed (back to the
// first point) while dragging, open at the release.
[[nodiscard]] std::vector<model::Point> drag_rectangle(model::Point first, model::Point corner, bool closed);

// The release of the Lasso: the pointer joins unless it repeats the last
// point or the points are full.
void end_lasso_points(std::vector<model::Point>& points, std::optional<model::Point> pointer);

// The release of the Smart Lasso: the pointer joins, or takes the last place
// when the points are full.
void end_smart_lasso_points(std::vector<model::Point>& points, model::Point pointer);

// The drag's chapter points as a polygon over the image layer's source image
// (through its crop), cut to the image.
[[nodiscard]] std::vector<model::Point> selection_polygon(const model::Layer& layer, const model::Image& image,
                                                          std::span<const model::Point> points);

}  // namespace app::canvas
