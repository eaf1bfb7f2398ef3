/*
 * Even-odd point-in-polygon test with an edge tolerance. Any non-finite vertex makes the whole
 * test false.
 */
#include "compositor/point_in_polygon.hpp"

#include <algorithm>
#include <cmath>

namespace compositor {
namespace {

constexpr float on_edge_tolerance = 1e-7f;

bool finite_point(model::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The cross-product tolerance is absolute, not scaled by edge length. The bounding-box check
// confines it to the segment itself.
bool on_edge(model::Point p, model::Point a, model::Point b) {
    const float cross = (p.x - a.x) * (b.y - a.y) - (b.x - a.x) * (p.y - a.y);
    return std::fabs(cross) <= on_edge_tolerance && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

}  // namespace

bool point_in_polygon(model::Point p, std::span<const model::Point> polygon) {
    if (polygon.empty()) return true;
    if (!finite_point(p) || polygon.size() < 3) return false;
    bool inside = false;
    model::Point a = polygon.back();
    for (const model::Point& b : polygon) {
        if (!finite_point(a) || !finite_point(b)) return false;
        if (on_edge(p, a, b)) return true;
        // Half-open crossing test: a vertex at p.y counts once. The sides differ only when b.y !=
        // a.y, so the division is defined.
        if ((a.y > p.y) != (b.y > p.y) && a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y) > p.x) inside = !inside;
        a = b;
    }
    return inside;
}

}  // namespace compositor
