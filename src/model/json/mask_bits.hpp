#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/json/reader.hpp"
#include "model/json/writer.hpp"

namespace model::json {

// The most inflated bytes a stored mask may hold: 500,000 words, the size of
// the largest valid mask (32,000,000 pixels).
inline constexpr std::size_t max_mask_bytes = 4'000'000;

// Zlib level of stored masks: masks are large and mostly runs, level 1 keeps
// saving fast.
inline constexpr int mask_compression_level = 1;

// Writes the words (8 bytes each, least significant first) as one zlib stream,
// stored as an array of its bytes. A compressor failure becomes the writer's error.
void write_mask_bits(Writer& writer, std::span<const std::uint64_t> words);

// Reads an array of bytes 0..255, inflates it (at most max_mask_bytes) and
// gives the words; too much data or a length that is no multiple of 8 is
// refused with "Selection exceeds source pixel limit", a broken stream with
// the decompressor's message. The words are not checked against the size of
// the mask here.
[[nodiscard]] bool read_mask_bits(Reader& reader, std::vector<std::uint64_t>& words);

}  // namespace model::json
