/*
 * Builds coverage masks in a CoverageBuffer, one byte a cell, with cell 0 at `origin`. fill_bubble
 * adds anti-aliased polygon interiors from two sample lines a row, and stroke_bubble max-combines
 * a round-capped segment of half width hw. For outlines of overlapping polygons, boundary_pieces
 * cuts one polygon's edge where other polygons' edges meet it. It keeps the pieces whose two sides
 * differ in being inside some polygon. stroke_dashed_piece then draws a kept piece as dashes that
 * continue across pieces through `phase`.
 */
#include "compositor/lettering/bubble_coverage.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

#include "base/saturating_cast.hpp"
#include "compositor/point_in_polygon.hpp"

namespace compositor::lettering {
namespace {

constexpr float param_epsilon = 1e-6f;     // parameters closer than this are one
constexpr float parallel_epsilon = 1e-6f;  // |cross| at or below: the edges are parallel
constexpr float collinear_epsilon = 0.001f;
constexpr float float_epsilon = 1.1920929e-7f;
constexpr float min_side_offset = 0.001f;
constexpr float whisper_period = 14.0f;  // chapter pixels from one dash start to the next
constexpr float whisper_dash = 8.0f;     // chapter pixels of each dash

std::int64_t floor_to_int(float v) { return base::saturating_cast<std::int64_t>(std::floor(v)); }
std::int64_t ceil_to_int(float v) { return base::saturating_cast<std::int64_t>(std::ceil(v)); }

// std::strong_order gives floats a total order, NaN included, which sorting needs; plain < stops
// being one once a NaN appears.
bool total_less(float a, float b) { return std::strong_order(a, b) < 0; }

bool all_finite(std::span<const model::Point> polygon) {
    return std::ranges::all_of(polygon, [](model::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Rows of the buffer that the polygon's sample lines may cross; every row
// when a coordinate is not finite.
std::pair<std::int64_t, std::int64_t> polygon_rows(const CoverageBuffer& buffer,
                                                   std::span<const model::Point> polygon) {
    const auto height = std::int64_t{buffer.height};
    if (!all_finite(polygon)) return {0, height};
    const auto [low, high] = std::ranges::minmax(polygon, {}, &model::Point::y);
    return {std::clamp<std::int64_t>(floor_to_int(low.y - buffer.origin.y), 0, height),
            std::clamp<std::int64_t>(ceil_to_int(high.y - buffer.origin.y) + 1, 0, height)};
}

void add_sample_line(CoverageBuffer& buffer, std::uint8_t* row, float y, std::span<const model::Point> polygon,
                     std::vector<float>& crossings) {
    crossings.clear();
    for (std::size_t j = 0; j < polygon.size(); ++j) {
        const model::Point a = polygon[j];
        const model::Point b = polygon[(j + 1) % polygon.size()];
        // The test is half-open, so a vertex exactly on the line counts for only one of its two
        // edges. A horizontal edge never passes, so b.y - a.y is never zero here.
        if ((y < a.y) != (y < b.y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::ranges::sort(crossings, total_less);
    const float ox = buffer.origin.x;
    const float right = ox + static_cast<float>(buffer.width);
    const auto width = std::int64_t{buffer.width};
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float start = std::clamp(crossings[i], ox, right);
        const float end = std::clamp(crossings[i + 1], ox, right);
        const std::int64_t last = std::min(ceil_to_int(end - ox), width);
        for (std::int64_t c = std::max<std::int64_t>(floor_to_int(start - ox), 0); c < last; ++c) {
            const float cell = ox + static_cast<float>(c);
            const float covered = std::min(end, cell + 1.0f) - std::max(start, cell);
            // Each of the two sample lines adds up to 127.5 per cell, so a fully covered cell gets
            // 128 + 128, kept at 255. With ox 0, a span from 2.25 to 4.5 adds 96, 128 and 64 to
            // cells 2, 3 and 4.
            const auto add = base::saturating_cast<unsigned>(std::round(std::max(covered, 0.0f) * 127.5f));
            row[c] = static_cast<std::uint8_t>(std::min(255u, row[c] + add));
        }
    }
}

model::Point at(model::Point p, model::Point d, float t) { return {p.x + d.x * t, p.y + d.y * t}; }

// Narrows [t0, t1] of p + d t to where lo <= coordinate <= hi; false when nothing is left.
bool clip_axis(float p, float d, float lo, float hi, float& t0, float& t1) {
    // With no motion on this axis, [t0, t1] is left unchanged when p lies in range, and nothing is
    // left otherwise.
    if (d == 0.0f) return lo <= p && p <= hi;
    float a = (lo - p) / d;
    float b = (hi - p) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

}  // namespace

void fill_bubble(CoverageBuffer& buffer, std::span<const model::Point> polygon) {
    if (polygon.empty()) return;
    std::vector<float> crossings;
    const auto [first, end] = polygon_rows(buffer, polygon);
    for (std::int64_t r = first; r < end; ++r) {
        std::uint8_t* row = buffer.bytes.data() + static_cast<std::size_t>(r) * buffer.width;
        const float line = buffer.origin.y + static_cast<float>(r);
        // Sampling at a quarter and at three quarters of each row gives two-level vertical
        // anti-aliasing; both lines add to the row rather than overwrite it.
        add_sample_line(buffer, row, line + 0.25f, polygon, crossings);
        add_sample_line(buffer, row, line + 0.75f, polygon, crossings);
    }
}

void stroke_bubble(CoverageBuffer& buffer, model::Point p0, model::Point p1, float hw) {
    const model::Point o = buffer.origin;
    // The bounds reach hw + 1 past the segment, beyond the hw + 0.5 where coverage ends, and are
    // inclusive; a zero-width or zero-height buffer gives an upper bound of -1, so no cell is
    // visited.
    const std::int64_t c0 = std::max<std::int64_t>(floor_to_int(std::min(p0.x, p1.x) - hw - 1.0f - o.x), 0);
    const std::int64_t r0 = std::max<std::int64_t>(floor_to_int(std::min(p0.y, p1.y) - hw - 1.0f - o.y), 0);
    const std::int64_t c1 =
        std::min<std::int64_t>(ceil_to_int(std::max(p0.x, p1.x) + hw + 1.0f - o.x), std::int64_t{buffer.width} - 1);
    const std::int64_t r1 =
        std::min<std::int64_t>(ceil_to_int(std::max(p0.y, p1.y) + hw + 1.0f - o.y), std::int64_t{buffer.height} - 1);
    const model::Point d{p1.x - p0.x, p1.y - p0.y};
    const float length2 = d.x * d.x + d.y * d.y;
    for (std::int64_t r = r0; r <= r1; ++r) {
        std::uint8_t* row = buffer.bytes.data() + static_cast<std::size_t>(r) * buffer.width;
        const float qy = o.y + static_cast<float>(r) + 0.5f;
        for (std::int64_t c = c0; c <= c1; ++c) {
            const float qx = o.x + static_cast<float>(c) + 0.5f;
            const float t =
                length2 > 0.0f ? std::clamp(((qx - p0.x) * d.x + (qy - p0.y) * d.y) / length2, 0.0f, 1.0f) : 0.0f;
            const float distance = std::hypot(qx - (p0.x + d.x * t), qy - (p0.y + d.y * t));
            const auto value =
                base::saturating_cast<std::uint8_t>(std::round(std::clamp(hw + 0.5f - distance, 0.0f, 1.0f) * 255.0f));
            row[c] = std::max(row[c], value);
        }
    }
}

// Expects sorted input and keeps the first value of each run, comparing with the last kept value:
// 0, 8e-7, 1.6e-6 keep 0 and 1.6e-6.
void dedup_params(std::vector<float>& params) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (kept > 0 && std::fabs(params[i] - params[kept - 1]) <= param_epsilon) continue;
        params[kept++] = params[i];
    }
    params.resize(kept);
}

bool is_boundary_piece(model::Point p, model::Point q, EdgePiece piece, std::span<const BubblePolygon> polygons) {
    const model::Point d{q.x - p.x, q.y - p.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const model::Point m = at(p, d, (piece.first + piece.second) / 2.0f);
    const model::Point n{-d.y / length, d.x / length};
    // The probe step grows with the coordinates' magnitude so it stays above float spacing there:
    // at |m| 5000 it is about 0.0012, and below about 4200 the 0.001 floor applies.
    const float eps = std::max(2.0f * float_epsilon * std::max(std::fabs(m.x), std::fabs(m.y)), min_side_offset);
    const auto inside_any = [&](model::Point point) {
        return std::ranges::any_of(
            polygons, [&](const BubblePolygon& polygon) { return compositor::point_in_polygon(point, polygon); });
    };
    // A piece is outline when exactly one side lies inside some polygon. Every polygon is tested,
    // the own polygon included, so an edge inside another polygon is inside on both sides and is
    // dropped.
    return inside_any({m.x - n.x * eps, m.y - n.y * eps}) != inside_any({m.x + n.x * eps, m.y + n.y * eps});
}

std::vector<EdgePiece> boundary_pieces(model::Point p, model::Point q, std::span<const BubblePolygon> polygons,
                                       std::size_t own) {
    const model::Point d{q.x - p.x, q.y - p.y};
    const float length2 = d.x * d.x + d.y * d.y;
    const float min_x = std::min(p.x, q.x);
    const float max_x = std::max(p.x, q.x);
    const float min_y = std::min(p.y, q.y);
    const float max_y = std::max(p.y, q.y);
    std::vector<float> params{0.0f, 1.0f};
    const auto add_if_on_edge = [&](float t) {
        if (0.0f <= t && t <= 1.0f) params.push_back(t);
    };
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        if (k == own) continue;
        const BubblePolygon& polygon = polygons[k];
        for (std::size_t j = 0; j < polygon.size(); ++j) {
            const model::Point a = polygon[j];
            const model::Point b = polygon[(j + 1) % polygon.size()];
            if (std::max(a.x, b.x) < min_x || std::min(a.x, b.x) > max_x || std::max(a.y, b.y) < min_y ||
                std::min(a.y, b.y) > max_y) {
                continue;
            }
            const model::Point e{b.x - a.x, b.y - a.y};
            const model::Point o{a.x - p.x, a.y - p.y};
            const float cross = d.x * e.y - d.y * e.x;
            const float side = o.x * d.y - o.y * d.x;
            if (std::fabs(cross) > parallel_epsilon) {
                // Solves p + t d = a + u e by cross products; a crossing counts only with both t
                // and u in 0..1.
                const float t = (o.x * e.y - o.y * e.x) / cross;
                const float u = side / cross;
                if (0.0f <= t && t <= 1.0f && 0.0f <= u && u <= 1.0f) params.push_back(t);
            } else if (std::fabs(side) <= collinear_epsilon) {
                add_if_on_edge((o.x * d.x + o.y * d.y) / length2);
                add_if_on_edge(((b.x - p.x) * d.x + (b.y - p.y) * d.y) / length2);
            }
        }
    }
    std::ranges::sort(params, total_less);
    dedup_params(params);
    std::vector<EdgePiece> pieces;
    for (std::size_t i = 0; i + 1 < params.size(); ++i) {
        const EdgePiece piece{params[i], params[i + 1]};
        if (is_boundary_piece(p, q, piece, polygons)) pieces.push_back(piece);
    }
    return pieces;
}

void stroke_dashed_piece(CoverageBuffer& buffer, model::Point p, model::Point q, EdgePiece piece, float length,
                         float phase, float scale, float hw) {
    const model::Point d{q.x - p.x, q.y - p.y};
    const float grow = hw + 1.0f;
    const model::Point o = buffer.origin;
    float t0 = piece.first;
    float t1 = piece.second;
    // Clipping the piece to the buffer grown by hw + 1 keeps the dash loop below from walking a
    // long edge far outside the buffer.
    if (!clip_axis(p.x, d.x, o.x - grow, o.x + static_cast<float>(buffer.width) + grow, t0, t1) ||
        !clip_axis(p.y, d.y, o.y - grow, o.y + static_cast<float>(buffer.height) + grow, t0, t1)) {
        return;
    }
    const float period = whisper_period * scale;
    const float dash = whisper_dash * scale;
    // A zero, negative or non-finite period or length would divide by zero or make the loop
    // endless, so nothing is drawn.
    if (!(period > 0.0f) || !std::isfinite(period) || !(length > 0.0f)) return;
    const float from = t0 * length;
    const float to = t1 * length;
    // Dash k starts at k * period - phase along the edge. With scale 1, phase 3 and a piece
    // spanning 0..30, k runs from 0 to 2 and draws 0..5, 11..19 and 25..30.
    const std::int64_t last = floor_to_int((phase + to) / period);
    for (std::int64_t k = floor_to_int((phase + from) / period); k <= last; ++k) {
        const float start = static_cast<float>(k) * period - phase;
        const float dash_start = std::max(start, from);
        const float dash_end = std::min(start + dash, to);
        if (dash_end > dash_start)
            stroke_bubble(buffer, at(p, d, dash_start / length), at(p, d, dash_end / length), hw);
    }
}

}  // namespace compositor::lettering
