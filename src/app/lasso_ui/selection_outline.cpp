/*
 * Traces a selection mask's boundary as axis-aligned segments on a coarse grid. Each cell samples
 * the mask at its centre. A set cell adds each of its four sides whose neighbour is unset or off
 * the grid. Coordinates stay normalised 0..1 whatever the mask's pixel size, and the walk goes row
 * by row, so a boundary longer than the segment cap loses its lower rows.
 */
#include "app/lasso_ui/selection_outline.hpp"

#include <algorithm>
#include <cmath>

#include "clipping/mask_sampling.hpp"

namespace app::lasso_ui {

std::vector<OutlineSegment> selection_outline(const model::SelectionMask& mask) {
    std::vector<OutlineSegment> segments;
    // Cell size in mask pixels, never below one: a 2048-pixel-wide mask gives 2048 / 512 = 4
    // pixels a cell, while a 300-pixel one gives 1.
    const float cell = std::max(static_cast<float>(std::max(mask.width, mask.height)) / max_outline_cells, 1.0f);
    const auto columns = static_cast<std::int64_t>(std::ceil(static_cast<float>(mask.width) / cell));
    const auto rows = static_cast<std::int64_t>(std::ceil(static_cast<float>(mask.height) / cell));
    // A mask with zero width or height yields no segments.
    if (columns <= 0 || rows <= 0) return segments;
    const auto column_count = static_cast<float>(columns);
    const auto row_count = static_cast<float>(rows);
    // Cells off the grid count as unselected, so a selected cell on the image's border still gets
    // an edge there.
    const auto set = [&](std::int64_t c, std::int64_t r) {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return false;
        return clipping::sample_mask(mask, (static_cast<float>(c) + 0.5f) / column_count,
                                     (static_cast<float>(r) + 0.5f) / row_count);
    };

    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < columns; ++c) {
            if (!set(c, r)) continue;
            const float left = static_cast<float>(c) / column_count;
            const float right = static_cast<float>(c + 1) / column_count;
            const float top = static_cast<float>(r) / row_count;
            const float bottom = static_cast<float>(r + 1) / row_count;
            const OutlineSegment edges[] = {{left, top, right, top},
                                            {left, bottom, right, bottom},
                                            {left, top, left, bottom},
                                            {right, top, right, bottom}};
            // Same order as edges: the neighbour above, below, left, right.
            const bool open[] = {!set(c, r - 1), !set(c, r + 1), !set(c - 1, r), !set(c + 1, r)};
            for (int side = 0; side < 4; ++side) {
                if (!open[side]) continue;
                segments.push_back(edges[side]);
                // The size is checked after every push, so the result holds exactly
                // max_outline_segments at most.
                if (segments.size() == max_outline_segments) return segments;
            }
        }
    }
    return segments;
}

}  // namespace app::lasso_ui
