#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/json/reader.hpp"
#include "model/json/writer.hpp"

namespace model::json {

// Writes the mask's "bits" value: the words in their stored zlib form as an
// array of bytes. A compressor failure becomes the writer's error.
void write_mask_bits(Writer& writer, std::span<const std::uint64_t> words);

// Reads a "bits" array of bytes 0..255 and gives the words; a stored form that
// cannot be inflated into words is a data error of the manifest. Whether the
// words fit the mask's size is checked by validation.
[[nodiscard]] bool read_mask_bits(Reader& reader, std::vector<std::uint64_t>& words);

}  // namespace model::json
