/*
 * Shared helpers for the recovery tests. EnvironmentGuard saves and restores environment variables
 * around a test. write_file and read_file move exact bytes in and out of files, and
 * permission_bits reads a path's mode bits without following links. make_ended_session lays out by
 * hand a session folder with its lock file, record and snapshot, and returns the entry built from
 * that record, so tests can compare against it.
 */
#pragma once

#include <sys/file.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recovery/record.hpp"
#include "recovery/recovery_entry.hpp"
#include "support/temp_dir.hpp"

namespace recovery_test {

namespace fs = std::filesystem;

// Sets environment variables for one test and restores them afterwards.
class EnvironmentGuard {
public:
    // Values are captured before any set call. A variable that was unset at this point is saved as
    // nullopt, so the destructor unsets it again. Repeated names collapse into one map entry.
    explicit EnvironmentGuard(std::vector<std::string> names) {
        for (const std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    // Only names passed to the constructor are restored. A name changed through set but not listed
    // there keeps its new value after the guard is gone.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // nullopt removes the variable, while an empty string sets it to empty. The root tests depend
    // on that difference.
    void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Opening with trunc replaces any earlier content. A failed open is not reported; the write just
// does nothing.
inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Returns the whole file as raw bytes, or an empty string if the file cannot be opened.
inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// lstat reports a symbolic link's own mode rather than its target's. Its result is not checked, so
// a missing path gives 0 from the zero-initialised status. The mask keeps the permission, setuid,
// setgid and sticky bits and drops the file type.
inline unsigned permission_bits(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777u;
}

// The folders and record of an ended session, made by hand the way a
// process that crashed leaves them: "owner.lock" unlocked, "current.json"
// naming a snapshot file that exists.
inline recovery::RecoveryEntry make_ended_session(const fs::path& root, const std::string& token,
                                                  std::uint64_t saved_unix_seconds, std::uint64_t revision,
                                                  const std::string& snapshot_token = "") {
    // The folder name and the record's session_id are the same "session-" + token string, as the
    // session checks require.
    const std::string name = "session-" + token;
    const fs::path folder = root / name;
    fs::create_directory(folder);
    // The lock file is created empty, and no handle to it is kept, so nothing holds its lock.
    write_file(folder / "owner.lock", "");
    recovery::Record record;
    record.session_id = name;
    record.title = "Title " + token;
    record.original_path = fs::path("/stories/" + token + ".inkv");
    record.saved_unix_seconds = saved_unix_seconds;
    record.revision = revision;
    // With snapshot_token the record can name a snapshot different from the folder's token; an
    // empty snapshot_token reuses token.
    record.snapshot_file = "snapshot-" + (snapshot_token.empty() ? token : snapshot_token) + ".inkv";
    // The encoded result is dereferenced without a check; that works only because the path built
    // from the token is valid UTF-8.
    write_file(folder / "current.json", *recovery::encode_record(record));
    write_file(folder / record.snapshot_file, "snapshot bytes");
    // The root is canonicalised, so the entry's folder paths are fully resolved even when the
    // temporary folder sits behind a link.
    return recovery::entry_from_record(record, fs::canonical(root), fs::canonical(root) / name);
}

}  // namespace recovery_test
