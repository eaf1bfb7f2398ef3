/*
 * Opens a listed recovery copy: it claims the session, rereads its record and refuses when the
 * snapshot name or revision no longer match the entry, then resolves the snapshot and reads it
 * only if it lies directly in the session folder. The claim handle lives until the function
 * returns, so the session stays locked throughout the read.
 */
#include "recovery/open_recovery.hpp"

#include <system_error>

#include "recovery/listing.hpp"
#include "recovery/platform_error.hpp"
#include "recovery/session_files.hpp"

namespace recovery {

namespace fs = std::filesystem;

base::Result<story_file::LoadedStory> open_recovery(const RecoveryEntry& entry) {
    auto claim = claim_session(entry);
    if (!claim) return std::unexpected(std::move(claim).error());

    auto record = read_record(entry.session_dir, entry.session_id);
    if (!record) return std::unexpected(std::move(record).error());
    if (record->snapshot_file != entry.snapshot_file || record->revision != entry.revision) {
        return base::fail("This recovery has changed; refresh the recovery list");
    }
    const fs::path snapshot = entry.session_dir / record->snapshot_file;
    std::error_code error;
    if (!fs::is_regular_file(snapshot, error)) return base::fail("The recovery snapshot is missing");
    const fs::path canonical = fs::canonical(snapshot, error);
    if (error) return std::unexpected(platform_error(error));
    if (canonical.parent_path() != entry.session_dir) {
        return base::fail("Recovery snapshot leaves its session folder");
    }
    // Read through the resolved path, so no link is followed after the check.
    return story_file::read_story_archive(canonical);
}

}  // namespace recovery
