#pragma once

#include <cstddef>
#include <cstdint>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/selection_mask.hpp"

namespace clipping {

// Region growing never queues this many pixels: the one guard against runaway memory.
inline constexpr std::size_t max_selection_queue = 4'000'000;

// The pixel with index y * width + x.
[[nodiscard]] inline model::Rgba pixel_at_index(const compositor::RgbaBitmap& image, std::uint32_t index) {
    const std::uint8_t* p = image.pixels.data() + static_cast<std::size_t>(index) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Calls `visit` with each 4-neighbour of pixel `index` that lies inside a
// width x height image, in the order left, right, up, down, until a call
// returns false. Returns whether every call returned true.
template <typename Visit>
bool visit_neighbours(std::uint32_t index, std::uint32_t width, std::uint32_t height, Visit&& visit) {
    const std::uint32_t column = index % width;
    const std::uint32_t row = index / width;
    if (column > 0 && !visit(index - 1)) return false;
    if (column + 1 < width && !visit(index + 1)) return false;
    if (row > 0 && !visit(index - width)) return false;
    if (row + 1 < height && !visit(index + width)) return false;
    return true;
}

// Premultiplied comparison: alpha and each premultiplied colour channel
// (floor(c * a / 255)) differ by at most the tolerance, so fully transparent
// pixels match each other whatever their colour.
[[nodiscard]] bool matches_premultiplied(model::Rgba pixel, model::Rgba target, std::uint8_t tolerance);

// Pixels matching the clicked one, over the whole image or, with `connected`,
// only those 4-connected to it.
[[nodiscard]] base::Result<model::SelectionMask> select_by_color(const compositor::RgbaBitmap& image, std::uint32_t x,
                                                                 std::uint32_t y, std::uint8_t tolerance,
                                                                 bool connected);

// Pixels matching the clicked one and 4-connected to it.
[[nodiscard]] base::Result<model::SelectionMask> flood_select(const compositor::RgbaBitmap& image, std::uint32_t x,
                                                              std::uint32_t y, std::uint8_t tolerance);

}  // namespace clipping
