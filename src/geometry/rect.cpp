/*
 * Provides the rectangle validity test and the point-list bounding box used by the content-bounds
 * and snapping code.
 */
#include "geometry/rect.hpp"

#include <algorithm>
#include <cmath>

namespace geometry {

bool rect_is_valid(const Rect& rect) {
    // The edges are checked separately because a finite x plus a finite width can overflow to
    // infinity when both are near the float maximum.
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height) &&
           rect.width > 0.0f && rect.height > 0.0f && std::isfinite(rect.right()) && std::isfinite(rect.bottom());
}

std::optional<PointsBounds> points_bounds(std::span<const model::Point> points) {
    if (points.empty()) return std::nullopt;
    // Seeding from the first point is harmless even though the loop revisits it, and a non-finite
    // first point is still caught inside the loop.
    PointsBounds bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const model::Point& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
        bounds.min_x = std::min(bounds.min_x, point.x);
        bounds.min_y = std::min(bounds.min_y, point.y);
        bounds.max_x = std::max(bounds.max_x, point.x);
        bounds.max_y = std::max(bounds.max_y, point.y);
    }
    return bounds;
}

}  // namespace geometry
