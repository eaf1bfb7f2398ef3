#pragma once

#include <cstdint>
#include <optional>

#include "model/image_clip.hpp"
#include "model/selection_mask.hpp"

namespace clipping {

// A rectangle of mask pixels.
struct MaskRect {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend bool operator==(const MaskRect&, const MaskRect&) = default;
};

// The bounding box of the selected pixels; none when no bit is set.
[[nodiscard]] std::optional<MaskRect> mask_bounds(const model::SelectionMask& mask);

// Whether the edge settings draw a band at all: a width of 0, or a hard edge
// centred on the border without a background, is a plain cut-out.
[[nodiscard]] bool edge_is_drawn(const model::EdgeSettings& edge);

// How many pixels beyond the selected ones the cut-out edge and its backing can paint.
[[nodiscard]] std::uint16_t edge_extent(const model::EdgeSettings& edge);

// The pixels a clip with this mask and edge can paint: the mask's bounds grown
// by the edge extent, kept inside the mask. None for a mask without a set bit.
[[nodiscard]] std::optional<MaskRect> clip_visible_bounds(const model::SelectionMask& mask,
                                                          const model::EdgeSettings& edge);

}  // namespace clipping
