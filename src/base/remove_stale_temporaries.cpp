/*
 * Lists the temporary files of one target that carry another process's id, then removes each one
 * that is a regular file owned by this user and whose process has ended. The listing uses a
 * descriptor of its own, so the caller's folder descriptor stays open. Each name is checked again
 * with fstatat, without following links, just before it is removed, and any failure only skips
 * that name.
 */
#include "base/remove_stale_temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "base/temporary_name.hpp"

namespace base {

namespace {

// Lets unique_ptr close the stream, and listing_fd with it, on every return.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Signal 0 checks that the process exists without touching it; EPERM means
// it exists under another user.
bool process_ended(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::vector<std::string> leftover_names(int folder_fd, std::string_view target_name) {
    std::vector<std::string> names;
    // A descriptor of its own: closedir closes it, the caller's stays open.
    const int listing_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0) return names;
    const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(listing_fd));
    if (!dir) {
        ::close(listing_fd);
        return names;
    }
    const pid_t own = ::getpid();
    while (const dirent* entry = ::readdir(dir.get())) {
        const auto pid = temporary_name_pid(entry->d_name, target_name);
        // This process's own names are kept out, since one of its writers may still be using them.
        if (pid && *pid != own) names.emplace_back(entry->d_name);
    }
    return names;
}

}  // namespace

void remove_stale_temporaries(int folder_fd, std::string_view target_name) {
    const uid_t user = ::geteuid();
    for (const std::string& name : leftover_names(folder_fd, target_name)) {
        struct stat info {};
        if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A link or folder under a temporary name is never removed, and neither is another user's
        // file.
        if (!S_ISREG(info.st_mode) || info.st_uid != user) continue;
        // The pid cannot be empty here, because leftover_names kept only names that it parsed.
        if (!process_ended(*temporary_name_pid(name, target_name))) continue;
        (void)::unlinkat(folder_fd, name.c_str(), 0);
    }
}

}  // namespace base
