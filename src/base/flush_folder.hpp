#pragma once

#include <filesystem>

#include "base/error.hpp"

namespace base {

// Flushes a folder's entries to disk (fsync on the folder), so that a file
// just created, renamed or removed in it stays so after a power cut; a flushed
// file alone does not make its new name durable.
[[nodiscard]] Result<void> flush_folder(const std::filesystem::path& folder);

}  // namespace base
