/*
 * Point-list helpers for the canvas tools' drags. They grow, close or convert a drag's chapter
 * points without touching app state. The helpers that add points keep the list at most
 * max_tool_points long.
 */
#include "app/canvas/tool_gestures.hpp"

#include <cmath>

#include "app/canvas/source_point.hpp"
#include "compositor/clip_polygon.hpp"
#include "geometry/stabilise.hpp"

namespace app::canvas {

clipping::MaskCombine selection_combine_for(bool alt, bool shift) {
    if (alt) return clipping::MaskCombine::Subtract;
    return shift ? clipping::MaskCombine::Add : clipping::MaskCombine::Replace;
}

void add_stroke_point(std::vector<model::Point>& points, model::Point pointer, float stabilizer, float zoom) {
    // An empty list is left alone, so the drag start must seed the first point.
    if (points.empty() || points.size() >= max_tool_points) return;
    const model::Point last = points.back();
    const model::Point next = geometry::stabilise_point(last, pointer, stabilizer, zoom);
    // Dividing by zoom makes the 4-unit minimum step a screen distance: at zoom 2, points nearer
    // than 2 chapter pixels are dropped.
    if (std::hypot(next.x - last.x, next.y - last.y) > 4.0f / zoom) points.push_back(next);
}

std::vector<model::Point> drag_rectangle(model::Point first, model::Point corner, bool closed) {
    std::vector<model::Point> rectangle{first, {corner.x, first.y}, corner, {first.x, corner.y}};
    if (closed) rectangle.push_back(first);
    return rectangle;
}

void end_lasso_points(std::vector<model::Point>& points, std::optional<model::Point> pointer) {
    if (!pointer || points.size() >= max_tool_points) return;
    if (!points.empty() && points.back() == *pointer) return;
    points.push_back(*pointer);
}

void end_smart_lasso_points(std::vector<model::Point>& points, model::Point pointer) {
    // When the list is full, the last point is overwritten so the stroke still ends at the
    // release.
    if (points.size() >= max_tool_points) points.back() = pointer;
    else points.push_back(pointer);
}

std::vector<model::Point> selection_polygon(const model::Layer& layer, const model::Image& image,
                                            std::span<const model::Point> points) {
    std::vector<model::Point> polygon;
    polygon.reserve(points.size());
    for (const model::Point& point : points) polygon.push_back(source_point(layer, image, point));
    // Before the cut, the polygon is in 0..1 image units, which is why the unit square bounds it.
    return compositor::clip_polygon_to_unit_square(polygon);
}

}  // namespace app::canvas
