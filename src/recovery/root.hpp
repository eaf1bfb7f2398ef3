#pragma once

#include <filesystem>

#include "base/error.hpp"

namespace recovery {

// Recovery folders and files are readable by their user only: the copies hold
// the whole story, and the last fallback root lies in the shared temporary folder.
inline constexpr unsigned private_folder_mode = 0700;
inline constexpr unsigned private_file_mode = 0600;

// The per-user recovery folder chosen from the environment: LOCALAPPDATA,
// XDG_DATA_HOME, HOME or USERPROFILE, else the temporary folder. Nothing is
// created or examined.
[[nodiscard]] std::filesystem::path recovery_root();

// The fallback root in the shared temporary folder.
[[nodiscard]] std::filesystem::path shared_temporary_root();

// Proves that a file can be created and removed in `root` and returns the
// root's canonical path. In the shared temporary folder the root and its
// "Inkvale" parent must be real folders of this user, so that another user
// cannot hand us a folder to write into.
[[nodiscard]] base::Result<std::filesystem::path> check_root(const std::filesystem::path& root);

// Creates `folder` with every missing parent, each new one readable by this user only.
[[nodiscard]] base::Result<void> create_private_folders(const std::filesystem::path& folder);

}  // namespace recovery
