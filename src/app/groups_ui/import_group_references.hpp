#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/error.hpp"

namespace app {
struct AppState;
}

namespace app::groups_ui {

// The largest reference file read from disk: 64 MiB.
inline constexpr std::size_t max_reference_file_bytes = 67'108'864;

// The bytes of a reference file. Only a regular file is read, and never more
// than the limit plus one byte, so a device, a pipe or a growing file cannot
// make the read endless; a larger file is refused with "Reference exceeds 64 MB".
[[nodiscard]] base::Result<std::vector<std::uint8_t>> read_reference_file(const std::filesystem::path& path);

// Asks for image files and adds each as a reference of the group, one undo
// step each; a failure goes to the error window and the next file follows.
void import_group_references(AppState& state, std::uint64_t group_id);

}  // namespace app::groups_ui
