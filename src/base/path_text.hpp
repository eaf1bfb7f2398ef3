#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// The bytes as UTF-8 text, each broken sequence replaced by U+FFFD.
[[nodiscard]] std::string lossy_utf8(std::string_view bytes);

// A path as text for messages; Linux paths are bytes and need not be UTF-8.
[[nodiscard]] std::string path_text(const std::filesystem::path& path);

}  // namespace base
