#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/rect.hpp"
#include "geometry/snap.hpp"
#include "model/values.hpp"

namespace app::canvas {

// Dragging the tip of one bubble pointer of a text layer.
struct PointerDrag {
    std::uint64_t layer_id = 0;
    std::size_t pointer_index = 0;
};

// Resizing a layer by a corner: the opposite corner stays where it was.
struct ResizeDrag {
    std::uint64_t layer_id = 0;
    model::Point anchor;        // chapter pixels
    float aspect_ratio = 1.0f;  // width / height at the start
};

// Moving a layer with the Move tool (chapter pixels throughout).
struct MoveDrag {
    std::vector<geometry::SnapTarget> candidates;
    std::uint64_t layer_id = 0;
    std::uint64_t chapter_id = 0;
    model::Point pointer_start;
    model::Point origin_start;
    geometry::Rect content_bounds;
    geometry::Rect visible_region;
};

}  // namespace app::canvas
