#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/decode_image.hpp"
#include "model/selection_mask.hpp"

namespace clipping {

// Limits of any mask: the same side and pixel limits as imported images.
inline constexpr std::uint32_t max_mask_side = compositor::max_image_side;
inline constexpr std::uint64_t max_mask_pixels = compositor::max_image_pixels;

// Words needed for width x height bits.
[[nodiscard]] constexpr std::uint64_t mask_word_count(std::uint32_t width, std::uint32_t height) {
    return (static_cast<std::uint64_t>(width) * height + 63) / 64;
}

// A mask of the given size with every bit clear, or "Invalid selection dimensions".
[[nodiscard]] base::Result<model::SelectionMask> empty_mask(std::uint32_t width, std::uint32_t height);

// Checks size, word count and padding, in that order; masks read from files are
// never trusted without it.
[[nodiscard]] base::Result<void> validate_mask(const model::SelectionMask& mask);

}  // namespace clipping
