/*
 * Clips a polygon to the unit square with four Sutherland-Hodgman passes, one per side. It then
 * drops consecutive points within 1e-6 on both axes, including the wrap from last to first. If
 * fewer than three points are left, the result is empty.
 */
#include "compositor/clip_polygon.hpp"

#include <algorithm>
#include <cmath>

namespace compositor {
namespace {

constexpr float same_point_tolerance = 1e-6f;

// One clipping line: keep the side where the coordinate is >= value (or <=).
struct HalfPlane {
    // A pointer to member picks x or y, so one struct serves all four sides.
    float model::Point::*coordinate;
    float value;
    bool keep_above;

    [[nodiscard]] bool inside(model::Point p) const {
        return keep_above ? p.*coordinate >= value : p.*coordinate <= value;
    }
    [[nodiscard]] model::Point intersect(model::Point prev, model::Point cur) const {
        // Called only when prev and cur lie on opposite sides, so the denominator is never zero.
        const float t = (value - prev.*coordinate) / (cur.*coordinate - prev.*coordinate);
        model::Point hit{prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)};
        // Set exactly so that rounding in t cannot leave the point just off the line.
        hit.*coordinate = value;
        return hit;
    }
};

// One Sutherland-Hodgman pass.
std::vector<model::Point> clip(const std::vector<model::Point>& points, const HalfPlane& plane) {
    std::vector<model::Point> out;
    out.reserve(points.size() + 1);
    // Starting from the last point also covers the closing edge. The checks above make sure points
    // is never empty here.
    model::Point prev = points.back();
    for (const model::Point& cur : points) {
        // A crossing edge adds its hit before cur, keeping the outline's order.
        if (plane.inside(prev) != plane.inside(cur)) out.push_back(plane.intersect(prev, cur));
        if (plane.inside(cur)) out.push_back(cur);
        prev = cur;
    }
    return out;
}

bool same_point(model::Point a, model::Point b) {
    return std::fabs(a.x - b.x) < same_point_tolerance && std::fabs(a.y - b.y) < same_point_tolerance;
}

}  // namespace

std::vector<model::Point> clip_polygon_to_unit_square(std::span<const model::Point> polygon) {
    const bool finite = std::ranges::all_of(
        polygon, [](const model::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    if (polygon.size() < 3 || !finite) return {};
    const HalfPlane planes[] = {
        {&model::Point::x, 0.0f, true},
        {&model::Point::x, 1.0f, false},
        {&model::Point::y, 0.0f, true},
        {&model::Point::y, 1.0f, false},
    };
    std::vector<model::Point> points(polygon.begin(), polygon.end());
    for (const HalfPlane& plane : planes) {
        points = clip(points, plane);
        if (points.empty()) return {};
    }
    std::vector<model::Point> kept;
    for (const model::Point& p : points) {
        if (kept.empty() || !same_point(kept.back(), p)) kept.push_back(p);
    }
    // The outline is closed, so the last point is also compared with the first.
    if (kept.size() > 1 && same_point(kept.front(), kept.back())) kept.pop_back();
    if (kept.size() < 3) return {};
    return kept;
}

}  // namespace compositor
