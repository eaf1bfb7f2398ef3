#pragma once

#include <cstddef>
#include <cstdint>

namespace characters {

inline constexpr std::size_t max_sheet_references = 25;

// The grid of a reference sheet, whole pixels.
struct SheetLayout {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t cell_width = 0;
    std::uint32_t cell_height = 0;

    friend bool operator==(const SheetLayout&, const SheetLayout&) = default;
};

struct CellOrigin {
    std::uint32_t left = 0;
    std::uint32_t top = 0;

    friend bool operator==(const CellOrigin&, const CellOrigin&) = default;
};

// The grid for n images (1..25): a near-square grid on a 1024- or
// 2048-pixel-wide sheet, at most 2048 pixels tall.
[[nodiscard]] SheetLayout sheet_layout(std::uint32_t image_count);

// The top-left corner of cell k, in reading order.
[[nodiscard]] CellOrigin cell_origin(const SheetLayout& layout, std::uint32_t index);

}  // namespace characters
