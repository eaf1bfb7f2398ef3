/*
 * Lays cards out in a masonry grid. It picks a column count from the width, then places each item,
 * in input order, on the one or two adjacent columns whose tallest bottom is lowest. Each column's
 * bottom is tracked as cards are added. The result holds one rect per item, in input order,
 * relative to the grid's top-left corner.
 */
#include "app/characters_ui/card_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace app::characters_ui {

namespace {

constexpr float gap = 10.0f;
constexpr float column_target = 220.0f;
constexpr std::size_t max_columns = 5;
constexpr float wide_aspect = 1.65f;
constexpr float min_card_height = 72.0f;
constexpr float max_card_height = 640.0f;

}  // namespace

std::vector<CardRect> card_grid(std::span<const CardGridItem> items, float available_width) {
    // A width of 700 gives (700 + 10) / 220 = 3.22, so 3 columns, each (700 − 20) / 3 ≈ 226.7
    // wide.
    const float fitting = std::floor((available_width + gap) / column_target);
    const std::size_t columns =
        fitting >= static_cast<float>(max_columns) ? max_columns
                                                    : static_cast<std::size_t>(std::max(fitting, 1.0f));
    const float column_width =
        std::max((available_width - static_cast<float>(columns - 1) * gap) / static_cast<float>(columns), 1.0f);
    const float stride = column_width + gap;
    std::vector<float> heights(columns, 0.0f);

    std::vector<CardRect> rects;
    rects.reserve(items.size());
    for (const CardGridItem& item : items) {
        // A zero width or height counts as 1, so the aspect is never a division by zero.
        const float aspect = static_cast<float>(std::max(item.width, 1u)) / static_cast<float>(std::max(item.height, 1u));
        // Wide cards span two columns only when there are at least three.
        const bool wide = aspect >= wide_aspect && columns > 2;
        const std::size_t span = wide ? 2 : 1;

        std::size_t start = 0;
        float top = 0.0f;
        for (std::size_t candidate = 0; candidate + span <= columns; ++candidate) {
            const float highest = *std::max_element(heights.begin() + static_cast<std::ptrdiff_t>(candidate),
                                                    heights.begin() + static_cast<std::ptrdiff_t>(candidate + span));
            // The strict < keeps the leftmost of equally low places.
            if (candidate == 0 || highest < top) {
                start = candidate;
                top = highest;
            }
        }
        // A two-column card also covers the gap between its columns.
        const float width = static_cast<float>(span) * column_width + (wide ? gap : 0.0f);
        // The height follows the aspect, clamped to 72–640: a square card 226.7 wide is 226.7
        // tall.
        const float height = std::min(std::max(width / aspect, min_card_height), max_card_height);
        const float left = static_cast<float>(start) * stride;
        rects.push_back({left, top, left + width, top + height});
        // The next card in these columns starts one gap below this one.
        for (std::size_t c = start; c < start + span; ++c) heights[c] = top + height + gap;
    }
    return rects;
}

}  // namespace app::characters_ui
