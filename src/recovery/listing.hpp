#pragma once

#include <filesystem>
#include <vector>

#include "base/error.hpp"
#include "recovery/file_handle.hpp"
#include "recovery/recovery_entry.hpp"

namespace recovery {

// The copies left by ended processes, newest first. A root that does not exist
// gives an empty list; one bad session is skipped, never an error.
[[nodiscard]] base::Result<std::vector<RecoveryEntry>> list_recoveries(const std::filesystem::path& root);

// The session's "owner.lock", open for reading and writing and not locked.
[[nodiscard]] base::Result<FileHandle> read_owner_lock(const std::filesystem::path& session_dir);

// The entry's "owner.lock", locked exclusively: the claim lasts until the
// handle is dropped and fails while the session's process still runs.
[[nodiscard]] base::Result<FileHandle> claim_session(const RecoveryEntry& entry);

// Removes the listed copy, unless the session has moved on to another copy.
[[nodiscard]] base::Result<void> discard_recovery(const RecoveryEntry& entry);

}  // namespace recovery
