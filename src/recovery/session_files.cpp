/*
 * Validates and reads the files of a recovery session folder without following links planted in
 * it. check_session_folder admits a folder only as a real child of the canonical root. read_record
 * opens "current.json" behind repeated type checks and a byte cap before decoding it, and
 * read_current_record turns a missing record into an empty result. remove_snapshot deletes only a
 * snapshot-named file that is neither a link nor outside the folder.
 */
#include "recovery/session_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "base/os_error.hpp"
#include "base/utf8.hpp"
#include "recovery/file_handle.hpp"
#include "recovery/names.hpp"
#include "recovery/platform_error.hpp"

namespace recovery {

namespace fs = std::filesystem;

namespace {

// Reads the whole file, but never more than `limit` bytes.
base::Result<std::string> read_at_most(const FileHandle& file, std::size_t limit) {
    // Sized to `limit` up front and cut back to the bytes actually read; a read of zero means end
    // of file, and EINTR repeats the same read.
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t count = ::read(file.fd(), bytes.data() + filled, limit - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(base::os_error());
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

base::Result<void> check_session_folder(const fs::path& root, const fs::path& folder, std::string_view name) {
    if (!is_session_name(name)) return base::fail("Invalid recovery session name");
    const std::string last = folder.filename().native();
    // The folder's last component must be exactly `name`, compared as bytes after a UTF-8 check,
    // so a folder path and the session name it is checked against cannot disagree.
    if (!base::is_valid_utf8(last) || last != name) return base::fail("Mismatched recovery session");

    std::error_code error;
    const fs::path canonical = fs::canonical(folder, error);
    if (error) return std::unexpected(platform_error(error));
    // `root` must already be canonical, since it is compared textually with the canonical parent;
    // a folder that resolves to anywhere else is refused.
    if (canonical.parent_path() != root) return base::fail("Recovery session leaves its root folder");

    // symlink_status looks at the folder entry itself, which canonical above resolved through, so
    // a link is refused here even when its target lies in the root.
    const fs::file_status own = fs::symlink_status(folder, error);
    if (error) return std::unexpected(platform_error(error));
    if (fs::is_symlink(own)) return base::fail("Recovery session cannot be a symbolic link");
    return {};
}

base::Result<Record> read_record(const fs::path& folder, std::string_view name) {
    const fs::path path = folder / current_record_name;
    struct stat own {};
    // lstat refuses a link by name; the open below repeats the checks on what it actually opened.
    if (::lstat(path.c_str(), &own) != 0) return std::unexpected(base::os_error());
    if (S_ISLNK(own.st_mode)) return base::fail("Invalid recovery metadata file");

    // O_NOFOLLOW keeps a link swapped in after the check from being followed;
    // O_NONBLOCK keeps a pipe planted under the name from stalling the reader.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.is_open()) return std::unexpected(base::os_error());
    struct stat opened {};
    if (::fstat(file.fd(), &opened) != 0) return std::unexpected(base::os_error());
    // Only a regular file is read, and one whose size is above the cap is refused before any byte
    // is read.
    if (!S_ISREG(opened.st_mode)) return base::fail("Invalid recovery metadata file");
    if (static_cast<std::uint64_t>(opened.st_size) > max_record_bytes) {
        return base::fail("Recovery metadata is too large");
    }

    // Reading one byte past the cap catches a file that grew after fstat: with a cap of N, getting
    // N + 1 bytes means too large.
    auto bytes = read_at_most(file, max_record_bytes + 1);
    if (!bytes) return std::unexpected(std::move(bytes).error());
    if (bytes->size() > max_record_bytes) return base::fail("Recovery metadata is too large");

    auto record = decode_record(*bytes);
    if (!record) return std::unexpected(std::move(record).error().context("Recovery metadata is invalid"));
    // The record must carry record_version, name this very session and point at a proper snapshot
    // name, so a record copied from another session is refused.
    if (record->version != record_version || record->session_id != name ||
        !is_snapshot_name(record->snapshot_file)) {
        return base::fail("Recovery metadata identifies an invalid snapshot");
    }
    return record;
}

base::Result<std::optional<Record>> read_current_record(const fs::path& folder, std::string_view name) {
    std::error_code error;
    const bool present = fs::exists(folder / current_record_name, error);
    if (error) return std::unexpected(platform_error(error));
    // A missing "current.json" is an empty result, not an error; any other failure, including an
    // invalid record, is passed on.
    if (!present) return std::optional<Record>();
    auto record = read_record(folder, name);
    if (!record) return std::unexpected(std::move(record).error());
    return std::optional<Record>(std::move(*record));
}

base::Result<void> remove_if_present(const fs::path& file) {
    // ENOENT counts as success, so removing the same file twice is no error.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return std::unexpected(base::os_error());
    return {};
}

base::Result<void> remove_snapshot(const fs::path& folder, std::string_view name) {
    // A name that fails is_snapshot_name is refused before any file system call.
    if (!is_snapshot_name(name)) return base::fail("Refusing to remove an unrelated recovery file");
    const fs::path path = folder / name;

    std::error_code error;
    const bool present = fs::exists(path, error);
    if (error) return std::unexpected(platform_error(error));
    // A dangling link of that name is removed as well, never followed.
    if (!present) return remove_if_present(path);

    const fs::file_status own = fs::symlink_status(path, error);
    if (error) return std::unexpected(platform_error(error));
    if (fs::is_symlink(own)) return base::fail("Refusing to remove a linked recovery file");

    const fs::path canonical = fs::canonical(path, error);
    if (error) return std::unexpected(platform_error(error));
    // `folder` must be canonical, as in check_session_folder; a name that resolves into another
    // folder is left in place.
    if (canonical.parent_path() != folder) {
        return base::fail("Refusing to remove a file outside this recovery session");
    }
    return remove_if_present(path);
}

}  // namespace recovery
