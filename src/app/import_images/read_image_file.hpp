#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error.hpp"

namespace app::import_images {

// The largest image file read from disk: 64 MiB, accepted exactly.
inline constexpr std::uint64_t max_image_file_bytes = 67'108'864;

// The bytes of an image file chosen for import, dropped or picked as a
// reference. Only a regular file is read ("Not a regular file" otherwise), so
// that a pipe without a writer or a device cannot hold the interface; a file
// over the limit, measured before reading or grown while read, is refused
// with `too_large` and never read past the limit plus one byte.
[[nodiscard]] base::Result<std::vector<std::uint8_t>> read_image_file(const std::filesystem::path& path,
                                                                      std::string too_large);

}  // namespace app::import_images
