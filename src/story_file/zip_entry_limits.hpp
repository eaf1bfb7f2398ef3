#pragma once

#include <cstdint>

#include "base/error.hpp"

namespace story_file {

// Refuses an archive whose end record declares more entries, or a larger
// central directory, than a story archive can hold. Read straight from the
// file so that a hostile count is refused before the ZIP library allocates a
// table for it. Archives without an end record pass: the ZIP library refuses them.
base::Result<void> check_declared_entries(int fd, std::uint64_t file_size);

}  // namespace story_file
