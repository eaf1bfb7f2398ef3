#pragma once

#include <filesystem>

#include "base/error.hpp"

namespace base {

// The file that `path` stands for when written: `path` itself, or, when its
// last part is a symbolic link, where the chain of links ends (relative links
// read from the folder of the link). That file need not exist yet. Fails with
// the file system's error, for example on a loop of links.
[[nodiscard]] Result<std::filesystem::path> link_target(const std::filesystem::path& path);

}  // namespace base
