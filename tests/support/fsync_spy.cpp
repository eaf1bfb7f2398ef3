/*
 * Wraps the C library's fsync: each call first uses fstat to tell whether the descriptor is a
 * folder, and if so records its device and inode pair under spy_lock and, when a countdown is
 * armed, fails once the countdown reaches zero; everything else goes on to the real fsync. The
 * test-side functions read and reset that same shared state under the same lock, so they may run
 * while other threads flush.
 */
#include "support/fsync_spy.hpp"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace test_support::fsync_spy {
namespace {

std::mutex spy_lock;
std::vector<FolderId> flushed;
// Example: after fail_folder_flushes_after(1), the first folder flush takes this from 1 to 0 and
// succeeds, and every later one fails.
std::optional<std::size_t> successes_left;  // empty: never fail

using FsyncFunction = int (*)(int);

FsyncFunction real_fsync() {
    // RTLD_NEXT skips this program's own fsync, so the lookup finds the library's one instead of
    // recursing; the static makes it happen once.
    static const auto function = reinterpret_cast<FsyncFunction>(::dlsym(RTLD_NEXT, "fsync"));
    if (function == nullptr) {
        std::fputs("fsync spy: the C library's fsync was not found\n", stderr);
        std::abort();
    }
    return function;
}

}  // namespace

FolderId id_of(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino};
}

void reset() {
    const std::lock_guard guard(spy_lock);
    flushed.clear();
    successes_left.reset();
}

std::vector<FolderId> flushed_folders() {
    const std::lock_guard guard(spy_lock);
    return flushed;
}

void fail_folder_flushes_after(std::size_t successes) {
    const std::lock_guard guard(spy_lock);
    successes_left = successes;
}

}  // namespace test_support::fsync_spy

extern "C" int fsync(int fd) {
    using namespace test_support::fsync_spy;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        const std::lock_guard guard(spy_lock);
        // Recorded before the failure check, so a flush made to fail still appears in
        // flushed_folders().
        flushed.push_back({info.st_dev, info.st_ino});
        if (successes_left) {
            if (*successes_left == 0) {
                errno = EIO;
                return -1;
            }
            --*successes_left;
        }
    }
    // Files, descriptors fstat rejects, and folder flushes still allowed all reach the real call.
    return real_fsync()(fd);
}
