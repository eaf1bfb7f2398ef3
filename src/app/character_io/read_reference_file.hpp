#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/error.hpp"

namespace app::character_io {

inline constexpr std::uint64_t max_reference_file_bytes = 67'108'864;  // 64 MiB, accepted exactly

// The bytes of an image file chosen as a reference. Only a regular file is
// read, and never more than the limit plus one byte, so that a device, a pipe
// or a file that grows while it is read cannot hold the program; anything
// over the limit is refused with "Reference image exceeds 64 MB".
[[nodiscard]] base::Result<std::vector<std::uint8_t>> read_reference_file(const std::filesystem::path& path);

}  // namespace app::character_io
