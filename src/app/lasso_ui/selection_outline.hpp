#pragma once

#include <vector>

#include "model/selection_mask.hpp"

namespace app::lasso_ui {

// One edge of a selection's boundary, in coordinates normalised 0..1 over the
// mask (0, 0 is the image's top left).
struct OutlineSegment {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    friend bool operator==(const OutlineSegment&, const OutlineSegment&) = default;
};

// Enough segments to show any selection; a busier boundary is cut short.
inline constexpr std::size_t max_outline_segments = 8'192;
// The outline is traced on a grid of at most this many cells along the longer side.
inline constexpr float max_outline_cells = 512.0f;

// The boundary of the selected cells of a grid laid over the mask (one pixel a
// cell for images up to 512 pixels), row by row from the top.
[[nodiscard]] std::vector<OutlineSegment> selection_outline(const model::SelectionMask& mask);

}  // namespace app::lasso_ui
