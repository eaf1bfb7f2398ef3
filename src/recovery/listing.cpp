/*
 * Lists the recovery copies left in a recovery root and lets the caller claim, read or discard one
 * of them. list_recoveries checks the root, then passes each directory entry through
 * listed_session, which drops any entry that is not a well-named session folder, whose owner lock
 * cannot be taken, or whose record names a snapshot that is missing or resolves outside its
 * folder; the survivors are sorted newest first. claim_session and discard_recovery build on
 * read_owner_lock and lock_exclusive: a claim lasts as long as its returned handle, and a discard
 * first checks that the record still matches the entry.
 */
#include "recovery/listing.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "base/os_error.hpp"
#include "base/utf8.hpp"
#include "recovery/names.hpp"
#include "recovery/platform_error.hpp"
#include "recovery/root.hpp"
#include "recovery/session_files.hpp"

namespace recovery {

namespace fs = std::filesystem;

namespace {

// The entry for one directory entry of the root, or none when any test fails.
std::optional<RecoveryEntry> listed_session(const fs::path& root, const fs::directory_entry& item) {
    const std::string name = item.path().filename().native();
    if (!base::is_valid_utf8(name) || !is_session_name(name)) return std::nullopt;
    const fs::path folder = root / name;
    if (!check_session_folder(root, folder, name)) return std::nullopt;

    // Holding the lock keeps the session's process (or another claimer) out
    // while we read; failing to get it means a running process owns it.
    auto owner_lock = read_owner_lock(folder);
    // owner_lock is dropped when this function returns, so the lock is held only while the record
    // is read and no listed session stays claimed afterwards.
    if (!owner_lock || !lock_exclusive(*owner_lock)) return std::nullopt;

    auto record = read_record(folder, name);
    if (!record) return std::nullopt;
    const fs::path snapshot = folder / record->snapshot_file;
    std::error_code error;
    // fs::canonical resolves links and ".." parts, so a snapshot_file such as "../other.inkv", or
    // a link pointing elsewhere, ends up with a parent other than folder and is skipped.
    if (!fs::is_regular_file(snapshot, error)) return std::nullopt;
    const fs::path canonical = fs::canonical(snapshot, error);
    if (error || canonical.parent_path() != folder) return std::nullopt;
    return entry_from_record(*record, root, folder);
}

// Newest first; equal times by snapshot name, higher bytes first.
bool listed_before(const RecoveryEntry& a, const RecoveryEntry& b) {
    // For example, entries saved at 200 and 100 seconds list as 200 first.
    if (a.saved_unix_seconds != b.saved_unix_seconds) return a.saved_unix_seconds > b.saved_unix_seconds;
    return a.snapshot_file > b.snapshot_file;
}

}  // namespace

base::Result<std::vector<RecoveryEntry>> list_recoveries(const fs::path& root) {
    struct stat status {};
    // Any stat failure, a missing root among them, gives an empty list rather than an error.
    if (::stat(root.c_str(), &status) != 0) return std::vector<RecoveryEntry>();

    auto canonical_root = check_root(root);
    if (!canonical_root) {
        return std::unexpected(std::move(canonical_root).error().context("Could not locate recovery folder"));
    }

    std::error_code error;
    fs::directory_iterator items(*canonical_root, error);
    if (error) return std::unexpected(platform_error(error));
    std::vector<RecoveryEntry> entries;
    // A failed step of the iteration is checked after the loop and fails the whole listing, unlike
    // a bad single session, which is only skipped.
    for (const fs::directory_iterator end; items != end; items.increment(error)) {
        if (auto entry = listed_session(*canonical_root, *items)) entries.push_back(std::move(*entry));
    }
    if (error) return std::unexpected(platform_error(error));
    // stable_sort keeps directory order for entries whose time and snapshot name are both equal.
    std::ranges::stable_sort(entries, listed_before);
    return entries;
}

base::Result<FileHandle> read_owner_lock(const fs::path& session_dir) {
    const fs::path path = session_dir / owner_lock_name;
    struct stat own {};
    // The link test here and O_NOFOLLOW on the open both refuse a symbolic link; O_NONBLOCK keeps
    // the open from waiting should the name be a FIFO.
    if (::lstat(path.c_str(), &own) != 0) return std::unexpected(base::os_error());
    if (S_ISLNK(own.st_mode)) return base::fail("Invalid recovery owner file");
    FileHandle file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.is_open()) return std::unexpected(base::os_error().context("Could not inspect recovery owner"));
    return file;
}

base::Result<FileHandle> claim_session(const RecoveryEntry& entry) {
    if (auto checked = check_session_folder(entry.root_dir, entry.session_dir, entry.session_id); !checked) {
        return std::unexpected(std::move(checked).error());
    }
    auto file = read_owner_lock(entry.session_dir);
    if (!file) return file;
    if (auto locked = lock_exclusive(*file); !locked) {
        return std::unexpected(
            std::move(locked).error().context("This recovery belongs to a running Inkvale instance"));
    }
    return file;
}

base::Result<void> discard_recovery(const RecoveryEntry& entry) {
    auto claim = claim_session(entry);
    if (!claim) return std::unexpected(std::move(claim).error());

    // The record is read only after the claim is held, so the session's own process cannot be
    // rewriting it meanwhile.
    auto record = read_current_record(entry.session_dir, entry.session_id);
    if (!record) return std::unexpected(std::move(record).error());
    // No record, or one naming a different snapshot or revision, means there is nothing left of
    // this entry to remove; either case succeeds without touching the newer copy.
    if (!*record) return {};
    if ((*record)->snapshot_file != entry.snapshot_file || (*record)->revision != entry.revision) return {};
    // The record goes first, so an interrupted discard never leaves a record naming a removed
    // snapshot.
    if (auto removed = remove_if_present(entry.session_dir / current_record_name); !removed) return removed;
    return remove_snapshot(entry.session_dir, (*record)->snapshot_file);
}

}  // namespace recovery
