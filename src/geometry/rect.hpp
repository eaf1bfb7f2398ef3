#pragma once

#include <optional>
#include <span>

#include "model/values.hpp"

namespace geometry {

// A rectangle in chapter pixels.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] float right() const { return x + width; }
    [[nodiscard]] float bottom() const { return y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The extreme coordinates of a point list.
struct PointsBounds {
    float min_x = 0.0f;
    float min_y = 0.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;

    friend bool operator==(const PointsBounds&, const PointsBounds&) = default;
};

// Finite position and size, a size above 0, and finite right and bottom edges.
[[nodiscard]] bool rect_is_valid(const Rect& rect);

// None for an empty list or when any coordinate is not finite.
[[nodiscard]] std::optional<PointsBounds> points_bounds(std::span<const model::Point> points);

}  // namespace geometry
