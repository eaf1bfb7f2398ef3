#include "characters/sheet_layout.hpp"

#include <algorithm>

namespace characters {

namespace {

// Cells are `gap` apart; the first starts `side_margin` from the left edge and
// `header_height` from the top, below the title lines.
constexpr std::uint32_t gap = 16;
constexpr std::uint32_t side_margin = 24;
constexpr std::uint32_t header_height = 100;
// Width taken from the cells besides their gaps, and height added to the rows
// with their gaps: the header and a bottom margin.
constexpr std::uint32_t width_reserve = 32;
constexpr std::uint32_t height_reserve = 120;
constexpr std::uint32_t single_column_width = 1024;
constexpr std::uint32_t grid_width = 2048;
constexpr std::uint32_t cells_height = 1928;

std::uint32_t ceil_sqrt(std::uint32_t n) {
    std::uint32_t root = 0;
    while (root * root < n) ++root;
    return root;
}

}  // namespace

SheetLayout sheet_layout(std::uint32_t image_count) {
    SheetLayout layout;
    const std::uint32_t n = std::max<std::uint32_t>(image_count, 1);
    layout.columns = ceil_sqrt(n);
    layout.rows = (n + layout.columns - 1) / layout.columns;
    layout.width = layout.columns == 1 ? single_column_width : grid_width;
    layout.cell_width = (layout.width - gap * layout.columns - width_reserve) / layout.columns;
    layout.cell_height = std::min((cells_height - gap * layout.rows) / layout.rows, layout.cell_width);
    layout.height = layout.rows * (layout.cell_height + gap) + height_reserve;
    return layout;
}

CellOrigin cell_origin(const SheetLayout& layout, std::uint32_t index) {
    const std::uint32_t column = index % layout.columns;
    const std::uint32_t row = index / layout.columns;
    return {side_margin + column * (layout.cell_width + gap), header_height + row * (layout.cell_height + gap)};
}

}  // namespace characters
