#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/error.hpp"
#include "recovery/record.hpp"

namespace recovery {

inline constexpr std::string_view current_record_name = "current.json";
inline constexpr std::string_view owner_lock_name = "owner.lock";

// Accepts `folder` only as the real (not linked) session folder `name`
// directly inside the canonical `root`.
[[nodiscard]] base::Result<void> check_session_folder(const std::filesystem::path& root,
                                                      const std::filesystem::path& folder,
                                                      std::string_view name);

// The folder's "current.json", checked to belong to the session `name`.
[[nodiscard]] base::Result<Record> read_record(const std::filesystem::path& folder, std::string_view name);

// As read_record, but none when the folder has no "current.json".
[[nodiscard]] base::Result<std::optional<Record>> read_current_record(const std::filesystem::path& folder,
                                                                      std::string_view name);

// Removes a file; one that does not exist is no error.
[[nodiscard]] base::Result<void> remove_if_present(const std::filesystem::path& file);

// Removes the snapshot `name` of a session folder, refusing anything that is
// not a snapshot name, a link, or a file outside the folder.
[[nodiscard]] base::Result<void> remove_snapshot(const std::filesystem::path& folder, std::string_view name);

}  // namespace recovery
