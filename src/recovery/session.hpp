#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "base/error.hpp"
#include "recovery/file_handle.hpp"

namespace recovery {

// Session folder names tried before giving up.
inline constexpr int max_session_name_tries = 32;

// The recovery session this process owns. Shared between the shell and the
// recovery jobs, never copied; dropping the last holder closes "owner.lock",
// which releases the lock, and removes nothing.
struct RecoverySession {
    std::filesystem::path root_dir;     // canonical
    std::filesystem::path session_dir;  // root_dir / session_name
    std::string session_name;
    FileHandle owner_lock;              // locked exclusively for the session's life

    // Serialises commits and discards. C++ mutexes are not poisoned by a
    // holder that leaves by an exception, so `poisoned` (guarded by the lock)
    // records that and refuses every later user.
    std::mutex commit_lock;
    bool poisoned = false;
};

// Creates a fresh session folder in `root` and locks its "owner.lock".
[[nodiscard]] base::Result<std::shared_ptr<RecoverySession>> create_session(const std::filesystem::path& root);

}  // namespace recovery
