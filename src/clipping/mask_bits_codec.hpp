#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/error.hpp"

namespace clipping {

// Inflated mask data at or above this size is more than a valid mask can hold.
inline constexpr std::size_t max_inflated_mask_bytes = 4'000'001;

// The stored form of a mask's words: each word as 8 bytes, least significant
// first, compressed into one zlib stream at level 1. Fails only when the
// compressor does.
[[nodiscard]] base::Result<std::vector<std::uint8_t>> serialize_mask_bits(std::span<const std::uint64_t> words);

// The words of a stored zlib stream. Refuses "Selection exceeds source pixel
// limit" when the data inflate to max_inflated_mask_bytes or more or to a length
// that is not a multiple of 8, and a broken stream with the decompressor's own
// message. Word count and padding are left to clipping::validate_mask.
[[nodiscard]] base::Result<std::vector<std::uint64_t>> deserialize_mask_bits(std::span<const std::uint8_t> stored);

}  // namespace clipping
