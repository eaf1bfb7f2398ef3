/*
 * Finds the bounding box of the set bits by scanning each row's overlapping words and keeping the
 * extreme set bits. clip_visible_bounds grows that box by edge_extent and clamps it to the mask.
 */
#include "clipping/mask_bounds.hpp"

#include <algorithm>
#include <bit>

namespace clipping {

std::optional<MaskRect> mask_bounds(const model::SelectionMask& mask) {
    const std::uint64_t width = mask.width;
    const std::uint64_t words = mask.bits.size();
    // Minimums start past the last pixel and ends start at 0, so the first set bit sets both;
    // max_y_end still 0 after the loop means no bit is set.
    std::uint64_t min_x = width, max_x_end = 0;
    std::uint32_t min_y = mask.height, max_y_end = 0;
    for (std::uint32_t y = 0; y < mask.height; ++y) {
        const std::uint64_t row_start = y * width;
        const std::uint64_t row_end = row_start + width;
        bool row_has_bit = false;
        // Only the words overlapping this row, with the bits of other rows masked off.
        for (std::uint64_t w = row_start / 64; w < words && w * 64 < row_end; ++w) {
            std::uint64_t bits = mask.bits[w];
            const std::uint64_t word_start = w * 64;
            // Example: a row starting at bit 100 in the word that starts at 64 drops the word's
            // low 36 bits, which belong to the row above.
            if (word_start < row_start) bits &= ~std::uint64_t{0} << (row_start - word_start);
            // Example: a row ending at bit 200 in the word that starts at 192 keeps only the low 8
            // bits.
            if (row_end - word_start < 64) bits &= (std::uint64_t{1} << (row_end - word_start)) - 1;
            if (bits == 0) continue;
            // The lowest and highest set bits of the word, converted to columns within the row.
            const std::uint64_t first = word_start + static_cast<std::uint64_t>(std::countr_zero(bits)) - row_start;
            const std::uint64_t last = word_start + 63 - static_cast<std::uint64_t>(std::countl_zero(bits)) - row_start;
            min_x = std::min(min_x, first);
            max_x_end = std::max(max_x_end, last + 1);
            row_has_bit = true;
        }
        if (row_has_bit) {
            min_y = std::min(min_y, y);
            // Rows are visited in increasing order, so the last row with a bit sets the end.
            max_y_end = y + 1;
        }
    }
    if (max_y_end == 0) return std::nullopt;
    return MaskRect{static_cast<std::uint32_t>(min_x), min_y, static_cast<std::uint32_t>(max_x_end - min_x),
                    max_y_end - min_y};
}

bool edge_is_drawn(const model::EdgeSettings& edge) {
    return edge.width > 0 && !(edge.pattern == model::EdgePattern::Hard && edge.contour == model::EdgeContour::Center &&
                               edge.background.a == 0);
}

std::uint16_t edge_extent(const model::EdgeSettings& edge) {
    std::uint16_t reach = 0;
    if (edge_is_drawn(edge)) {
        switch (edge.contour) {
            case model::EdgeContour::Inside: reach = 0; break;
            // Centre contours round the outward half up: width 5 reaches 3 pixels.
            case model::EdgeContour::Center: reach = static_cast<std::uint16_t>(edge.width - edge.width / 2); break;
            case model::EdgeContour::Outside: reach = edge.width; break;
        }
    }
    // An enabled backing can widen the reach even when the edge itself is not drawn.
    if (edge.backing.enabled && edge.backing.reach > reach) reach = edge.backing.reach;
    return reach;
}

std::optional<MaskRect> clip_visible_bounds(const model::SelectionMask& mask, const model::EdgeSettings& edge) {
    const std::optional<MaskRect> bounds = mask_bounds(mask);
    if (!bounds) return std::nullopt;
    const std::uint32_t extent = edge_extent(edge);
    // Clamped at 0 on the low side; the high sides sum in 64 bits and clamp to the mask. Example:
    // x 2, width 10, extent 5 and mask width 14 give left 0 and width 14.
    const std::uint32_t left = bounds->x > extent ? bounds->x - extent : 0;
    const std::uint32_t top = bounds->y > extent ? bounds->y - extent : 0;
    const auto right = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(mask.width, std::uint64_t{bounds->x} + bounds->width + extent));
    const auto bottom = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(mask.height, std::uint64_t{bounds->y} + bounds->height + extent));
    return MaskRect{left, top, right - left, bottom - top};
}

}  // namespace clipping
