#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/icons/icon.hpp"

namespace app::icons {

// A point of the 24 x 24 drawing grid: origin top left, y downwards.
struct GridPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

enum class ShapeKind : std::uint8_t {
    Path,           // open polyline through `points`; a closed outline repeats its first point
    Rectangle,      // between points[0] and points[1], stroked inside its edge, corners of 2 points
    StrokedCircle,  // centre points[0], `radius` in grid units
    FilledCircle,
};

struct IconShape {
    ShapeKind kind = ShapeKind::Path;
    std::vector<GridPoint> points;
    float radius = 0.0f;

    friend bool operator==(const IconShape&, const IconShape&) = default;
};

// The icon's shapes in painting order (later ones paint over earlier ones).
[[nodiscard]] std::span<const IconShape> icon_shapes(Icon icon);

}  // namespace app::icons
