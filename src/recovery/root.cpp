/*
 * Chooses, checks and creates the recovery root. recovery_root prefers LOCALAPPDATA, then
 * XDG_DATA_HOME, then HOME or USERPROFILE, and otherwise falls back to a folder below the system
 * temporary folder. check_root requires, for that shared fallback only, that it and its parent be
 * real folders of this user, and learns the canonical root by creating and removing a probe file
 * in it. create_private_folders makes missing folders from the top down with the private mode.
 */
#include "recovery/root.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "base/os_error.hpp"
#include "recovery/file_handle.hpp"
#include "recovery/names.hpp"
#include "recovery/platform_error.hpp"

namespace recovery {

namespace {

namespace fs = std::filesystem;

// The variable's value, or none when it is not set.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// An empty value counts as unset, so recovery_root falls through to the next variable.
std::optional<std::string> non_empty_environment(const char* name) {
    auto value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

// The folders we own below the shared temporary folder must be neither links
// nor another user's, or that user could read or redirect our copies.
base::Result<void> check_private_folder(const fs::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return std::unexpected(base::os_error());
    if (S_ISLNK(status.st_mode)) return base::fail("Recovery folder cannot be a symbolic link");
    if (status.st_uid != ::geteuid()) return base::fail("Recovery folder belongs to another user");
    return {};
}

// The lexical form without "." or ".." parts or a trailing separator.
fs::path normal_form(const fs::path& path) {
    // For example, "/tmp/Inkvale/./recovery/" normalises to "/tmp/Inkvale/recovery/", whose
    // filename is empty, so its parent "/tmp/Inkvale/recovery" is returned.
    fs::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

base::Result<void> check_shared_root_ownership(const fs::path& root) {
    const fs::path normal = normal_form(root);
    // The comparison is lexical; roots taken from the environment return here without any
    // ownership check.
    if (normal != normal_form(shared_temporary_root())) return {};
    // The parent, the "Inkvale" folder under the temporary folder, is checked first, so both
    // levels must be this user's own folders.
    if (auto checked = check_private_folder(normal.parent_path()); !checked) return checked;
    return check_private_folder(normal);
}

}  // namespace

fs::path shared_temporary_root() {
    std::error_code error;
    fs::path temporary = fs::temp_directory_path(error);
    // When no temporary folder can be determined, "/tmp" is used.
    if (error) temporary = "/tmp";
    return temporary / "Inkvale" / "recovery";
}

fs::path recovery_root() {
    if (auto local = non_empty_environment("LOCALAPPDATA")) return fs::path(*local) / "Inkvale" / "recovery";
    if (auto data = non_empty_environment("XDG_DATA_HOME")) return fs::path(*data) / "inkvale" / "recovery";
    auto home = environment("HOME");
    if (!home) home = environment("USERPROFILE");
    if (home) return fs::path(*home) / ".local" / "share" / "inkvale" / "recovery";
    return shared_temporary_root();
}

base::Result<fs::path> check_root(const fs::path& root) {
    if (auto safe = check_shared_root_ownership(root); !safe) return std::unexpected(safe.error());

    // O_EXCL with a fresh token keeps the probe from opening any existing file; canonicalising a
    // real file inside the root resolves every link on the way, so its parent is the canonical
    // root.
    const fs::path probe = root / (".path-probe-" + unique_token());
    FileHandle file(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, private_file_mode));
    if (!file.is_open()) return std::unexpected(base::os_error().context("Could not verify recovery storage"));

    base::Result<fs::path> outcome;
    std::error_code error;
    const fs::path canonical = fs::canonical(probe, error);
    if (error) {
        outcome = std::unexpected(platform_error(error));
    } else if (!canonical.has_parent_path() || canonical.parent_path() == canonical) {
        outcome = base::fail("Recovery storage has no parent");
    } else {
        outcome = canonical.parent_path();
    }

    (void)file.close();  // only the removal below can fail the check now
    // The probe is removed even when canonicalising failed; a failed removal replaces whatever
    // outcome was found.
    if (::unlink(probe.c_str()) != 0) {
        return std::unexpected(base::os_error().context("Could not finish recovery storage check"));
    }
    return outcome;
}

// For example, with "a/b" missing, the call recurses to "a" and then to "", which returns at once;
// "a" is made, then "a/b".
base::Result<void> create_private_folders(const fs::path& folder) {
    if (folder.empty()) return {};
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return {};
        return std::unexpected(base::os_error(ENOTDIR));
    }
    // errno still holds the stat failure; anything but a missing folder is reported.
    if (errno != ENOENT) return std::unexpected(base::os_error());
    const fs::path parent = folder.parent_path();
    if (parent != folder) {
        if (auto made = create_private_folders(parent); !made) return made;
    }
    // EEXIST is accepted so that a folder created by someone else in between does not fail the
    // call; mkdir applies the mode, less the umask, only to folders it creates.
    if (::mkdir(folder.c_str(), private_folder_mode) != 0 && errno != EEXIST) {
        return std::unexpected(base::os_error());
    }
    return {};
}

}  // namespace recovery
