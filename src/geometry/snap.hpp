#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/rect.hpp"

namespace geometry {

// A rectangle the moved one may snap to; the canvas itself uses id 0.
struct SnapTarget {
    Rect rect;
    std::uint64_t id = 0;

    friend bool operator==(const SnapTarget&, const SnapTarget&) = default;
};

// The snapping preferences; the threshold is in on-screen pixels.
struct SnapSettings {
    float snap_threshold_px = 8.0f;
    bool snap_enabled = true;
    bool snap_canvas = true;
    bool snap_objects = true;
    bool snap_spacing = true;

    friend bool operator==(const SnapSettings&, const SnapSettings&) = default;
};

inline constexpr std::uint8_t guide_line = 0;
inline constexpr std::uint8_t guide_gap = 1;
inline constexpr std::uint8_t axis_x = 0;
inline constexpr std::uint8_t axis_y = 1;

// What the canvas draws. A line on axis x is the vertical line x = a from
// y = b to y = c (on axis y the horizontal line y = a from x = b to x = c).
// A gap on axis x spans x = a..b at height y = c (on axis y, y = a..b at x = c).
struct SnapGuide {
    std::uint8_t form = guide_line;
    std::uint8_t axis = axis_x;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;

    friend bool operator==(const SnapGuide&, const SnapGuide&) = default;
};

// At most four guides, two per axis; dx and dy shift the moved rectangle.
struct SnapResult {
    std::vector<SnapGuide> guides;
    float dx = 0.0f;
    float dy = 0.0f;

    friend bool operator==(const SnapResult&, const SnapResult&) = default;
};

// The threshold is capped at 24 on-screen pixels.
inline constexpr float max_snap_threshold_px = 24.0f;

// Snaps `moved` to the canvas edges and centre, to other layers' anchors and
// to equal gaps between neighbours, each axis on its own.
[[nodiscard]] SnapResult snap_rect(const Rect& moved, const Rect& canvas, std::span<const SnapTarget> targets,
                                   float zoom, const SnapSettings& settings);

}  // namespace geometry
