/*
 * Creates this process's recovery session. The root and its missing parents are made private, and
 * check_root proves the root writable and yields its canonical form. A uniquely named session
 * folder is then made in it, and that folder's lock file is created and locked exclusively before
 * the session object is returned. The open lock handle moves into the session, so the lock is held
 * for as long as the session lives.
 */
#include "recovery/session.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "base/os_error.hpp"
#include "recovery/names.hpp"
#include "recovery/root.hpp"

namespace recovery {

base::Result<std::shared_ptr<RecoverySession>> create_session(const std::filesystem::path& root) {
    if (auto created = create_private_folders(root); !created) {
        return std::unexpected(std::move(created).error().context("Could not create recovery folder"));
    }
    auto canonical_root = check_root(root);
    if (!canonical_root) return std::unexpected(std::move(canonical_root).error());

    std::string name;
    std::filesystem::path folder;
    bool created = false;
    for (int attempt = 0; attempt < max_session_name_tries && !created; ++attempt) {
        name = std::string(session_prefix) + unique_token();
        folder = *canonical_root / name;
        // mkdir fails with EEXIST when the name is already taken, so making the folder both
        // reserves the name and gives it mode 0700. Any other error ends the search at once, with
        // errno read before anything else can change it.
        if (::mkdir(folder.c_str(), private_folder_mode) == 0) {
            created = true;
        } else if (errno != EEXIST) {
            return std::unexpected(base::os_error().context("Could not create recovery session"));
        }
    }
    if (!created) return base::fail("Could not allocate a unique recovery session");

    // Same name as owner_lock_name; O_EXCL can succeed here because the folder was made just
    // above.
    const std::filesystem::path lock_path = folder / "owner.lock";
    FileHandle owner_lock(
        ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, private_file_mode));
    if (!owner_lock.is_open()) return std::unexpected(base::os_error());
    if (auto locked = lock_exclusive(owner_lock); !locked) {
        return std::unexpected(std::move(locked).error().context("Could not lock this recovery session"));
    }

    auto session = std::make_shared<RecoverySession>();
    session->root_dir = std::move(*canonical_root);
    session->session_dir = std::move(folder);
    session->session_name = std::move(name);
    session->owner_lock = std::move(owner_lock);
    return session;
}

}  // namespace recovery
