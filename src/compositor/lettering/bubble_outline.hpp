#pragma once

#include <array>
#include <vector>

#include "geometry/rect.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"
#include "model/values.hpp"

namespace compositor::lettering {

// A closed polygon in layer pixels; the last point joins the first.
using BubblePolygon = std::vector<model::Point>;

// The polygons of a speech bubble, body merged with its pointers, in layer
// pixels; never two equal polygons.
using BubbleOutline = std::vector<BubblePolygon>;

inline constexpr std::size_t bubble_shape_count = 9;

// Share t of a layer's width and height between its edge and its text area on
// each side, per shape (in BubbleShape order), then the same shares doubled.
inline constexpr std::array<float, 2 * bubble_shape_count> BUBBLE_INSETS{
    0.15f, 0.0f, 0.21f, 0.23f, 0.15f, 0.0f, 0.21f, 0.24f, 0.22f,
    0.30f, 0.0f, 0.42f, 0.46f, 0.30f, 0.0f, 0.42f, 0.48f, 0.44f,
};

// t of a shape, and 2t, the share of the layer the text area loses across it.
[[nodiscard]] float inset_fraction(model::BubbleShape shape);
[[nodiscard]] float inset_share(model::BubbleShape shape);

struct Insets {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Insets&, const Insets&) = default;
};

// How far the text area lies inside the layer's rect on each side; zero for plain text.
[[nodiscard]] Insets bubble_insets(const model::Layer& layer, const model::TextStyle& style, bool bubble);

// The body of a shape filling a width x height rectangle, clockwise on screen.
[[nodiscard]] BubblePolygon body_outline(float width, float height, model::BubbleShape shape);

// Where a ray from origin at angle (radians, from +x towards +y) first crosses
// the polygon's edges; the origin when it crosses none.
[[nodiscard]] model::Point outline_exit_point(const BubblePolygon& polygon, model::Point origin, float angle);

// The bubble of a layer's rect in the given style, with its enabled pointers.
[[nodiscard]] BubbleOutline bubble_outline(const model::Layer& layer, const model::TextStyle& style);

// True for a style that is not in modern layout and carries only default
// settings; such text is lettered the legacy plain way.
[[nodiscard]] bool is_legacy_style(const model::TextStyle& style);

// The chapter rectangle a layer's drawing covers, pointers and outline included.
[[nodiscard]] geometry::Rect bubble_bounds(const model::Layer& layer);

// True when a chapter point hits the layer: its rect, or for a bubble its outline.
[[nodiscard]] bool text_layer_contains(const model::Layer& layer, model::Point point);

}  // namespace compositor::lettering
