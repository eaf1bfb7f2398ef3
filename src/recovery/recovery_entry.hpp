#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "recovery/record.hpp"

namespace recovery {

// One recovery copy on disk, as listed or as just committed.
struct RecoveryEntry {
    std::string session_id;
    std::string title;
    std::optional<std::filesystem::path> original_path;
    std::uint64_t saved_unix_seconds = 0;
    std::uint64_t revision = 0;
    std::filesystem::path root_dir;     // canonical recovery root
    std::filesystem::path session_dir;  // root_dir / session_id
    std::string snapshot_file;

    friend bool operator==(const RecoveryEntry&, const RecoveryEntry&) = default;
};

// The entry of the copy that `record` describes in the session folder `session_dir`.
[[nodiscard]] inline RecoveryEntry entry_from_record(const Record& record, const std::filesystem::path& root_dir,
                                                     const std::filesystem::path& session_dir) {
    return RecoveryEntry{record.session_id, record.title,    record.original_path, record.saved_unix_seconds,
                         record.revision,   root_dir,        session_dir,          record.snapshot_file};
}

}  // namespace recovery

namespace model {

[[nodiscard]] inline recovery::RecoveryEntry clone_recovery_entry(const recovery::RecoveryEntry& entry) {
    return entry;
}

}  // namespace model
