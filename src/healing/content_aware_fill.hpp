#pragma once

#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "healing/heal_patch.hpp"

namespace healing {

// Fill regions larger than this are refused outright.
inline constexpr std::uint64_t max_fill_pixels = 4'000'000;
// Sources are centres of clean windows of this side, so a patch never leaves the image.
inline constexpr std::uint32_t fill_window = 5;
// The random search starts from this fixed state, so a fill is reproducible.
inline constexpr std::uint32_t fill_random_seed = 1908623781u;

// The whole image with its masked pixels replaced by pixels copied from
// clean surroundings: a nearest-source start, a guide interpolated along
// rows or columns, then propagation and random search of best sources.
[[nodiscard]] base::Result<compositor::RgbaBitmap> content_aware_fill(const compositor::RgbaBitmap& image,
                                                                      std::span<const std::uint8_t> mask);

// How badly source pixel `source` would fit at `target`: distance, the
// guide's colour and a sparse 5 x 5 neighbourhood, unmasked samples weighted 4.
[[nodiscard]] std::uint32_t patch_cost(const compositor::RgbaBitmap& working, const compositor::RgbaBitmap& guide,
                                       const compositor::RgbaBitmap& input, std::span<const std::uint8_t> mask,
                                       std::uint32_t target, std::uint32_t source);

}  // namespace healing
