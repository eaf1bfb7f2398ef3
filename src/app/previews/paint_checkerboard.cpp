/*
 * Paints a screen-anchored checkerboard behind transparent images. The target is first clipped to
 * the draw list's clip and filled dark. Light squares are then drawn over it every second column,
 * alternating by row.
 */
#include "app/previews/paint_checkerboard.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app::previews {

void paint_checkerboard(ImDrawList& painter, ImVec2 min, ImVec2 max) {
    const ImVec2 clip_min = painter.GetClipRectMin();
    const ImVec2 clip_max = painter.GetClipRectMax();
    const ImVec2 area_min{std::max(min.x, clip_min.x), std::max(min.y, clip_min.y)};
    const ImVec2 area_max{std::min(max.x, clip_max.x), std::min(max.y, clip_max.y)};
    // The negated comparisons also return on NaN bounds.
    if (!(area_max.x > area_min.x) || !(area_max.y > area_min.y)) return;

    painter.AddRectFilled(area_min, area_max, IM_COL32(49, 49, 49, 255));
    // Squares grow so an area holds about 2500 of them; a 1000×1000 area gives sqrt(400) = 20
    // points.
    const float side = std::max(16.0f, std::sqrt((area_max.x - area_min.x) * (area_max.y - area_min.y) / 2500.0f));
    // Rows and columns are counted from screen zero rather than from min, which fixes the pattern
    // to the screen.
    const auto first_row = static_cast<std::int32_t>(std::floor(area_min.y / side));
    const auto end_row = static_cast<std::int32_t>(std::ceil(area_max.y / side));
    const auto first_column = static_cast<std::int32_t>(std::floor(area_min.x / side));
    const auto end_column = static_cast<std::int32_t>(std::ceil(area_max.x / side));
    for (std::int32_t i = first_row; i < end_row; ++i) {
        // Edge cells are trimmed to the clipped area.
        const float top = std::max(static_cast<float>(i) * side, area_min.y);
        const float bottom = std::min(static_cast<float>(i + 1) * side, area_max.y);
        // The first light square of the row; light squares are two columns apart.
        const std::int32_t start = first_column + ((i + first_column) % 2 != 0 ? 1 : 0);
        for (std::int32_t j = start; j < end_column; j += 2) {
            const float left = std::max(static_cast<float>(j) * side, area_min.x);
            const float right = std::min(static_cast<float>(j + 1) * side, area_max.x);
            painter.AddRectFilled({left, top}, {right, bottom}, IM_COL32(61, 61, 61, 255));
        }
    }
}

}  // namespace app::previews
