#pragma once

#include <filesystem>

#include "base/error.hpp"
#include "exporter/export_staging.hpp"

namespace exporter {

// The refusal for a destination that already holds `path`.
[[nodiscard]] base::Error existing_file_error(const std::filesystem::path& path);

// Whether any entry has this name, a dangling link included: the name is taken either way.
[[nodiscard]] bool name_taken(const std::filesystem::path& path);

// Places every staged file into `destination` under its own name, in staging
// order, never replacing an existing file, not even one a racing writer has
// just created. Refuses before placing anything when a name is already taken;
// when placing fails midway, deletes what this call placed. The staged copies
// stay for the staging clean-up.
[[nodiscard]] base::Result<void> commit_staged_files(const ExportStaging& staging,
                                                     const std::filesystem::path& destination);

// Creates `target` (failing when it exists) and copies `staged` into it,
// flushed to disk: the placement for file systems without hard links. A failed
// copy leaves the created target for the caller to delete; `created` tells
// whether it was created.
[[nodiscard]] base::Result<void> copy_into_new_file(const std::filesystem::path& staged,
                                                    const std::filesystem::path& target, bool& created);

}  // namespace exporter
