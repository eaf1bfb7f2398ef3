/*
 * Builds the polygons of a speech bubble from a layer's size and text style, and answers geometry
 * questions about them. body_outline chooses a body per shape. bubble_outline then calls
 * add_pointer for each enabled tail of any shape but Narration; add_pointer keeps the body, adds
 * detached circles for Thought, or splices a pointer into a copy of the body through
 * body_with_pointer. All polygons are in layer pixels with y pointing down. bubble_bounds and
 * text_layer_contains turn the outline into a chapter rectangle and a hit test, and use the plain
 * layer rect for non-bubble text.
 */
#include "compositor/lettering/bubble_outline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <variant>

#include "compositor/point_in_polygon.hpp"
#include "model/copies.hpp"

namespace compositor::lettering {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float two_pi = 2.0f * pi;

// Pointers are never wider than this share of the layer's shorter side.
constexpr float pointer_width_limit = 0.65f;
// Bounds on the pointer's half angle at its base, in radians.
constexpr float min_pointer_half_angle = 0.015f;
constexpr float max_pointer_half_angle = 0.65f;
constexpr int pointer_curve_steps = 12;
constexpr int thought_circle_points = 24;
constexpr float rounded_max_radius = 20.0f;
constexpr std::uint32_t intensity_hash_factor = 73244475u;

struct ThoughtCircle {
    float position;  // share of the way from the rim to the tip
    float radius;    // share of the pointer's width
};
// Three circles shrinking from near the rim towards the tip.
constexpr std::array<ThoughtCircle, 3> thought_circles{{{0.23f, 0.23f}, {0.59f, 0.15f}, {1.0f, 0.08f}}};

std::size_t shape_index(model::BubbleShape shape) {
    // Out-of-range shape values map to the last table entry.
    return std::min(static_cast<std::size_t>(shape), bubble_shape_count - 1);
}

model::Point add(model::Point a, model::Point b) { return {a.x + b.x, a.y + b.y}; }
model::Point sub(model::Point a, model::Point b) { return {a.x - b.x, a.y - b.y}; }
model::Point mul(model::Point a, float k) { return {a.x * k, a.y * k}; }
float length(model::Point a) { return std::hypot(a.x, a.y); }

BubblePolygon rounded_body(float w, float h) {
    // Corner radius is 20 px at most and never more than half the width or height, so opposite
    // arcs never cross.
    const float r = std::min({w / 2.0f, rounded_max_radius, h / 2.0f});
    const std::array<std::pair<model::Point, float>, 4> arcs{{
        {{w - r, h - r}, 0.0f},
        {{r, h - r}, pi / 2.0f},
        {{r, r}, pi},
        {{w - r, r}, 3.0f * pi / 2.0f},
    }};
    BubblePolygon points;
    points.reserve(36);
    for (const auto& [centre, start] : arcs) {
        // Nine points a quarter arc (eight steps of pi/16), 36 points in all, starting at the
        // bottom-right corner.
        for (int k = 0; k <= 8; ++k) {
            const float a = start + static_cast<float>(k) * (pi / 16.0f);
            points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
    }
    return points;
}

BubblePolygon impact_body(float w, float h) {
    // Corners of the jagged body in unit coordinates, scaled by w and h at the end.
    constexpr std::array<model::Point, 8> corners{{
        {0.0f, 0.0f}, {0.66f, 0.08f}, {1.0f, 0.0f}, {0.96f, 0.36f},
        {1.0f, 1.0f}, {0.47f, 0.92f}, {0.0f, 1.0f}, {0.08f, 0.4f},
    }};
    BubblePolygon points;
    points.reserve(corners.size() * pointer_curve_steps);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const model::Point p0 = corners[i];
        const model::Point p1 = corners[(i + 1) % corners.size()];
        const model::Point mid{(p0.x + p1.x) / 2.0f, (p0.y + p1.y) / 2.0f};
        // The edge midpoint pulled 32% of the way towards the unit centre (0.68 x mid + 0.32 x
        // 0.5), so each edge bows inwards.
        const model::Point control{0.68f * mid.x + 0.16f, 0.68f * mid.y + 0.16f};
        // t runs from 0 to 11/12; each edge's end is the next edge's first point, giving 96
        // points.
        for (int j = 0; j < pointer_curve_steps; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(pointer_curve_steps);
            const float u = 1.0f - t;
            const float x = u * u * p0.x + 2.0f * t * u * control.x + t * t * p1.x;
            const float y = u * u * p0.y + 2.0f * t * u * control.y + t * t * p1.y;
            points.push_back({x * w, y * h});
        }
    }
    return points;
}

// Radius factor of the irregular Intensity spikes: a fixed integer hash of
// the point index, so the outline is the same on every run and machine.
float intensity_factor(std::uint32_t i) {
    // Unsigned multiplication wraps modulo 2^32, which the language defines, so the result does
    // not depend on the platform; u ends in [0, 1].
    std::uint32_t q = i * intensity_hash_factor;
    q = (q ^ (q >> 16)) * intensity_hash_factor;
    const std::uint32_t v = (q & 65535u) ^ (q >> 16);
    const float u = static_cast<float>(v) / 65535.0f;
    // Odd points dip to 0.83 to 0.865 of the radius and even points reach 0.9 to 1.0, giving 540
    // spikes of uneven length.
    return (i % 2 == 1) ? 0.83f + 0.035f * u : 0.9f + 0.1f * u;
}

std::uint32_t oval_point_count(model::BubbleShape shape) {
    switch (shape) {
        case model::BubbleShape::Shout: return 40;
        case model::BubbleShape::Electronic: return 64;
        case model::BubbleShape::Intensity: return 1080;
        default: return 120;
    }
}

// Thought gives 12 scallops between 0.88 and 1.0; Shout pulls every odd point to 0.77, making 20
// spikes; Electronic makes 32 notches; other shapes stay a plain ellipse.
float oval_factor(model::BubbleShape shape, std::uint32_t i, float a) {
    const bool odd = i % 2 == 1;
    switch (shape) {
        case model::BubbleShape::Thought: return 0.94f + 0.06f * std::cos(12.0f * a);
        case model::BubbleShape::Shout: return odd ? 0.77f : 0.96f + 0.04f * std::cos(7.0f * a);
        case model::BubbleShape::Electronic: return odd ? 0.84f : 1.0f;
        case model::BubbleShape::Intensity: return intensity_factor(i);
        default: return 1.0f;
    }
}

BubblePolygon oval_body(float w, float h, model::BubbleShape shape) {
    const std::uint32_t n = oval_point_count(shape);
    BubblePolygon points;
    points.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        // a runs from 0 to just below 2 pi; with y down, rising angle runs clockwise on screen.
        const float a = static_cast<float>(i) / static_cast<float>(n) * two_pi;
        const float f = oval_factor(shape, i, a);
        points.push_back({w / 2.0f + w / 2.0f * f * std::cos(a), h / 2.0f + h / 2.0f * f * std::sin(a)});
    }
    return points;
}

model::Point quadratic_point(model::Point from, model::Point control, model::Point to, float t) {
    const float u = 1.0f - t;
    return {u * u * from.x + 2.0f * t * u * control.x + t * t * to.x,
            u * u * from.y + 2.0f * t * u * control.y + t * t * to.y};
}

// The points along one side of a pointer, from (not including) its base point
// to the tip.
std::vector<model::Point> pointer_side(model::Point base, model::Point tip, model::Point normal, float bend_offset,
                                       float pointer_width, bool zigzag) {
    std::vector<model::Point> side;
    if (zigzag) {
        // (t, z): the share of the way to the tip and the side of the zigzag.
        constexpr std::array<std::pair<float, float>, 4> steps{
            {{0.28f, -1.0f}, {0.48f, 1.0f}, {0.65f, 0.0f}, {1.0f, 0.0f}}};
        for (const auto& [t, z] : steps) {
            const model::Point along = add(base, mul(sub(tip, base), t));
            // The offset shrinks by (1 - t), so both zigzag sides reach the tip exactly.
            side.push_back(add(along, mul(normal, (z * pointer_width * 0.3f + bend_offset) * (1.0f - t))));
        }
        return side;
    }
    // The control point is the midpoint pushed bend_offset along the normal, so both sides bow the
    // same way.
    const model::Point control = add(mul(add(base, tip), 0.5f), mul(normal, bend_offset));
    // i starts at 1, leaving the base point to the caller.
    for (int i = 1; i <= pointer_curve_steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pointer_curve_steps);
        side.push_back(quadratic_point(base, control, tip, t));
    }
    return side;
}

float angle_from(float angle, float start) {
    // fmod keeps the sign of its first argument, so negative results are moved up into [0, 2 pi).
    float relative = std::fmod(angle - start, two_pi);
    if (relative < 0.0f) relative += two_pi;
    return relative;
}

// The body merged with one pointer whose tip lies outside it.
BubblePolygon body_with_pointer(const BubblePolygon& body, model::Point centre, model::Point tip, model::Point exit,
                                float alpha, float distance, const model::BubbleTail& tail, float limit,
                                bool zigzag) {
    // Half angle of the pointer's base seen from the centre. Example: width 40 with the rim 100 px
    // from the centre gives atan(20 / 100) = 0.197 rad.
    const float beta = std::clamp(
        std::atan(std::min(tail.width, limit) * 0.5f / std::max(length(sub(exit, centre)), 1.0f)),
        min_pointer_half_angle, max_pointer_half_angle);
    // The two base points are where rays at the wedge's edges leave the body.
    const model::Point o = outline_exit_point(body, centre, alpha + beta);
    const model::Point p = outline_exit_point(body, centre, alpha - beta);
    std::vector<std::pair<float, model::Point>> kept;
    for (const model::Point& point : body) {
        const float relative = angle_from(std::atan2(point.y - centre.y, point.x - centre.x), alpha + beta);
        // Keeps only body points outside the wedge from alpha - beta to alpha + beta.
        if (relative < two_pi - 2.0f * beta) kept.emplace_back(relative, point);
    }
    // Sorting by angle from o orders the kept points from o round to p; stable sorting keeps the
    // body order of points at equal angles.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const model::Point to_tip = sub(tip, centre);
    // Unit perpendicular to centre-to-tip; the length floor of 1 avoids dividing by zero.
    const model::Point normal = mul(model::Point{-to_tip.y, to_tip.x}, 1.0f / std::max(length(to_tip), 1.0f));
    const float bend_offset = distance * tail.bend * 0.35f;
    const auto side_p = pointer_side(p, tip, normal, bend_offset, tail.width, zigzag);
    const auto side_o = pointer_side(o, tip, normal, bend_offset, tail.width, zigzag);
    BubblePolygon merged;
    merged.reserve(kept.size() + side_p.size() + side_o.size() + 2);
    // Order: o, the body from o round to p, p, the p side out to the tip, then the o side reversed
    // from the tip back to o.
    merged.push_back(o);
    for (const auto& entry : kept) merged.push_back(entry.second);
    merged.push_back(p);
    merged.insert(merged.end(), side_p.begin(), side_p.end());
    merged.insert(merged.end(), side_o.rbegin(), side_o.rend());
    return merged;
}

BubblePolygon circle(model::Point centre, float radius) {
    BubblePolygon points;
    points.reserve(thought_circle_points);
    for (int i = 0; i < thought_circle_points; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(thought_circle_points) * two_pi;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

void append_unique(BubbleOutline& outline, BubblePolygon polygon) {
    // Equal polygons are stored once, so several pointers whose tips lie inside the body add the
    // body only once.
    if (std::find(outline.begin(), outline.end(), polygon) == outline.end()) outline.push_back(std::move(polygon));
}

// The polygons one pointer contributes.
void add_pointer(BubbleOutline& outline, const BubblePolygon& body, float w, float h, model::BubbleShape shape,
                 const model::BubbleTail& tail) {
    const model::Point centre{w / 2.0f, h / 2.0f};
    // Tips are stored as shares of the layer size.
    const model::Point tip{tail.tip.x * w, tail.tip.y * h};
    // A tip inside the body draws no pointer.
    if (point_in_polygon(tip, body)) {
        append_unique(outline, body);
        return;
    }
    const float alpha = std::atan2(tip.y - centre.y, tip.x - centre.x);
    const model::Point exit = outline_exit_point(body, centre, alpha);
    const float distance = length(sub(tip, exit));
    // A tip under 1 px beyond the rim draws no pointer.
    if (distance < 1.0f) {
        append_unique(outline, body);
        return;
    }
    if (shape == model::BubbleShape::Thought) {
        append_unique(outline, body);
        for (const auto& dot : thought_circles) {
            // Radius is the circle's share of the pointer width, at most 13% of the tip distance
            // and at least 1 px.
            const float radius = std::max(1.0f, std::min(dot.radius * tail.width, 0.13f * distance));
            append_unique(outline, circle(add(exit, mul(sub(tip, exit), dot.position)), radius));
        }
        return;
    }
    // Each such pointer yields its own merged copy of the body; the body itself is not added.
    const float limit = std::min(w, h) * pointer_width_limit;
    append_unique(outline, body_with_pointer(body, centre, tip, exit, alpha, distance, tail, limit,
                                             shape == model::BubbleShape::Electronic));
}

const model::Text* bubble_text_of(const model::Layer& layer) { return std::get_if<model::Text>(&layer.kind); }

}  // namespace

// The first half of BUBBLE_INSETS holds t per shape; the second half holds 2t.
float inset_fraction(model::BubbleShape shape) { return BUBBLE_INSETS[shape_index(shape)]; }

float inset_share(model::BubbleShape shape) { return BUBBLE_INSETS[bubble_shape_count + shape_index(shape)]; }

Insets bubble_insets(const model::Layer& layer, const model::TextStyle& style, bool bubble) {
    if (!bubble) return {};
    const float t = inset_fraction(style.shape);
    // Each side is inset by its dimension x t plus the padding.
    return {layer.width * t + style.padding, layer.height * t + style.padding};
}

BubblePolygon body_outline(float width, float height, model::BubbleShape shape) {
    switch (shape) {
        case model::BubbleShape::Rounded: return rounded_body(width, height);
        case model::BubbleShape::Narration: return {{0.0f, 0.0f}, {width, 0.0f}, {width, height}, {0.0f, height}};
        case model::BubbleShape::Impact: return impact_body(width, height);
        default: return oval_body(width, height, shape);
    }
}

// Solves origin + t d = p + u e for each edge with 2D cross products, and keeps the nearest hit
// with t >= 0 and u in [0, 1]. Edges parallel to the ray are skipped. Example: from (50, 25) at
// angle 0 in a 100 x 50 rectangle, the right edge gives t = 50 and the point (100, 25).
model::Point outline_exit_point(const BubblePolygon& polygon, model::Point origin, float angle) {
    const model::Point d{std::cos(angle), std::sin(angle)};
    bool found = false;
    float nearest = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const model::Point p = polygon[i];
        const model::Point e = sub(polygon[(i + 1) % polygon.size()], p);
        const float den = d.x * e.y - d.y * e.x;
        if (std::abs(den) < 1e-6f) continue;
        const model::Point o = sub(p, origin);
        const float t = (o.x * e.y - o.y * e.x) / den;
        const float u = (o.x * d.y - o.y * d.x) / den;
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f && (!found || t < nearest)) {
            nearest = t;
            found = true;
        }
    }
    return found ? add(origin, mul(d, nearest)) : origin;
}

BubbleOutline bubble_outline(const model::Layer& layer, const model::TextStyle& style) {
    const float w = layer.width;
    const float h = layer.height;
    BubblePolygon body = body_outline(w, h, style.shape);
    BubbleOutline outline;
    // Narration boxes never get pointers.
    if (style.shape != model::BubbleShape::Narration) {
        for (const model::BubbleTail& tail : style.tails()) {
            if (tail.enabled) add_pointer(outline, body, w, h, style.shape, tail);
        }
    }
    // With no enabled tail, or for Narration, the outline is the bare body.
    if (outline.empty()) outline.push_back(std::move(body));
    return outline;
}

bool is_legacy_style(const model::TextStyle& style) {
    if (style.modern_layout) return false;
    // Preset, cluster, neighbours, auto fit and max width are reset to defaults, so they never
    // stop a style from being legacy.
    model::TextStyle settings = style;
    settings.preset_id.reset();
    settings.cluster_id.reset();
    settings.neighbours.clear();
    settings.auto_fit = false;
    settings.max_width = model::TextStyle{}.max_width;
    return model::text_styles_equal(settings, model::TextStyle{});
}

geometry::Rect bubble_bounds(const model::Layer& layer) {
    const geometry::Rect own{layer.x, layer.y, layer.width, layer.height};
    const model::Text* text = bubble_text_of(layer);
    // Plain text, non-bubble text and legacy styles use the layer rect itself.
    if (text == nullptr || !text->bubble || is_legacy_style(text->style)) return own;
    float min_x = 0.0f;
    float min_y = 0.0f;
    float max_x = layer.width;
    float max_y = layer.height;
    for (const auto& polygon : bubble_outline(layer, text->style)) {
        for (const model::Point& p : polygon) {
            // NaN coordinates are skipped per axis so they cannot poison the bounds.
            if (!std::isnan(p.x)) {
                min_x = std::min(min_x, p.x);
                max_x = std::max(max_x, p.x);
            }
            if (!std::isnan(p.y)) {
                min_y = std::min(min_y, p.y);
                max_y = std::max(max_y, p.y);
            }
        }
    }
    // Example: outline width 4 and points from -12 to 130 in x give a margin of 3, so left = -15,
    // right = 133 and width 148.
    const float grow = text->style.outline_width * 0.5f + 1.0f;
    const float left = std::floor(min_x - grow);
    const float top = std::floor(min_y - grow);
    const float right = std::ceil(max_x + grow);
    const float bottom = std::ceil(max_y + grow);
    return {layer.x + left, layer.y + top, right - left, bottom - top};
}

bool text_layer_contains(const model::Layer& layer, model::Point point) {
    const model::Point local{point.x - layer.x, point.y - layer.y};
    const model::Text* text = bubble_text_of(layer);
    // The plain rect test includes its edges.
    if (text == nullptr || !text->bubble) {
        return local.x >= 0.0f && local.x <= layer.width && local.y >= 0.0f && local.y <= layer.height;
    }
    const BubbleOutline outline = bubble_outline(layer, text->style);
    // A bubble is hit when the point lies inside any of its polygons, pointers and thought circles
    // included.
    return std::any_of(outline.begin(), outline.end(),
                       [&local](const BubblePolygon& polygon) { return point_in_polygon(local, polygon); });
}

}  // namespace compositor::lettering
