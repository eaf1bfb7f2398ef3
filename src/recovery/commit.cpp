#include "recovery/commit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <mutex>
#include <string>

#include "base/flush_folder.hpp"
#include "base/os_error.hpp"
#include "recovery/file_handle.hpp"
#include "recovery/names.hpp"
#include "recovery/root.hpp"
#include "recovery/session_files.hpp"
#include "story_file/story_archive.hpp"

namespace recovery {

namespace fs = std::filesystem;

namespace {

// Holds the session's commit lock. A holder that leaves by an exception marks
// the session poisoned before the lock is released, since its files may be
// half written; every later commit or discard is then refused.
class CommitLockGuard {
public:
    explicit CommitLockGuard(RecoverySession& session)
        : session_(session), lock_(session.commit_lock), exceptions_on_entry_(std::uncaught_exceptions()) {}
    CommitLockGuard(const CommitLockGuard&) = delete;
    CommitLockGuard& operator=(const CommitLockGuard&) = delete;
    ~CommitLockGuard() {
        if (std::uncaught_exceptions() > exceptions_on_entry_) session_.poisoned = true;
    }

    [[nodiscard]] bool poisoned() const { return session_.poisoned; }

private:
    RecoverySession& session_;
    std::lock_guard<std::mutex> lock_;
    int exceptions_on_entry_;
};

base::Result<std::uint64_t> unix_seconds_now() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    if (seconds.count() < 0) return base::fail("System clock reads earlier than 1970-01-01");
    return static_cast<std::uint64_t>(seconds.count());
}

// Creates `path` exclusively, writes `bytes`, flushes them to disk and closes it.
base::Result<void> write_new_file(const fs::path& path, const std::string& bytes) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, private_file_mode));
    if (!file.is_open()) return std::unexpected(base::os_error());
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(file.fd(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(base::os_error());
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file.fd()) != 0) return std::unexpected(base::os_error());
    return file.close();
}

// Moves the JSON into place as "current.json" through a temporary file.
base::Result<void> commit_record_file(const fs::path& session_dir, const std::string& json,
                                      const fs::path& record_temporary) {
    if (auto written = write_new_file(record_temporary, json); !written) return written;
    if (::rename(record_temporary.c_str(), (session_dir / current_record_name).c_str()) != 0) {
        return std::unexpected(base::os_error().context("Could not commit recovery metadata"));
    }
    return {};
}

// What "current.json" of the session names now, after checking that the
// session folder is still the one this process created.
base::Result<std::optional<Record>> checked_current_record(const RecoverySession& session) {
    if (auto checked = check_session_folder(session.root_dir, session.session_dir, session.session_name); !checked) {
        return std::unexpected(std::move(checked).error());
    }
    return read_current_record(session.session_dir, session.session_name);
}

}  // namespace

base::Result<RecoveryEntry> commit_snapshot(RecoverySession& session, const model::Story& story,
                                            const story_file::ImageStore& images,
                                            const std::optional<fs::path>& original_path, std::uint64_t revision) {
    CommitLockGuard guard(session);
    if (guard.poisoned()) return base::fail("Recovery worker lock was poisoned");

    auto previous = checked_current_record(session);
    if (!previous) return std::unexpected(std::move(previous).error());

    auto now = unix_seconds_now();
    if (!now) return std::unexpected(std::move(now).error());
    Record record;
    record.session_id = session.session_name;
    record.title = cut_to_characters(story.title, max_record_title_characters);
    record.original_path = original_path;
    record.saved_unix_seconds = *now;
    record.revision = revision;
    record.snapshot_file = std::string(snapshot_prefix) + unique_token() + std::string(snapshot_extension);

    auto json = encode_record(record);
    if (!json) return std::unexpected(std::move(json).error());
    if (json->size() > max_record_bytes) return base::fail("Recovery metadata is too large");

    const fs::path snapshot = session.session_dir / record.snapshot_file;
    if (auto written = story_file::write_story_archive(snapshot, story, images); !written) {
        // Nothing names the new snapshot; it may exist when only the flush of
        // its folder failed.
        (void)remove_if_present(snapshot);
        return std::unexpected(std::move(written).error());
    }

    const fs::path record_temporary = session.session_dir / (".record-" + unique_token() + ".tmp");
    base::Result<void> committed;
    // The archive writer creates its files for saved stories; a copy is private.
    if (::chmod(snapshot.c_str(), private_file_mode) != 0) {
        committed = std::unexpected(base::os_error());
    } else {
        committed = commit_record_file(session.session_dir, *json, record_temporary);
    }
    if (!committed) {
        // The previous "current.json" and its snapshot were not touched.
        (void)remove_if_present(record_temporary);
        (void)remove_if_present(snapshot);
        return std::unexpected(std::move(committed).error());
    }

    // "current.json" names the new snapshot now. Until the folder is on disk, a
    // power cut may bring the previous record back, so its snapshot stays.
    if (auto flushed = base::flush_folder(session.session_dir); !flushed) {
        return std::unexpected(std::move(flushed).error().context("Could not commit recovery metadata"));
    }

    if (*previous && (*previous)->snapshot_file != record.snapshot_file) {
        // A leftover old snapshot is harmless: nothing names it any more.
        (void)remove_snapshot(session.session_dir, (*previous)->snapshot_file);
    }
    return entry_from_record(record, session.root_dir, session.session_dir);
}

base::Result<void> discard_current(RecoverySession& session) {
    CommitLockGuard guard(session);
    if (guard.poisoned()) return base::fail("Recovery worker lock was poisoned");

    auto previous = checked_current_record(session);
    if (!previous) return std::unexpected(std::move(previous).error());
    if (auto removed = remove_if_present(session.session_dir / current_record_name); !removed) return removed;
    if (*previous) return remove_snapshot(session.session_dir, (*previous)->snapshot_file);
    return {};
}

}  // namespace recovery
