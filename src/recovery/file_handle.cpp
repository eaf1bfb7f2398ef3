#include "recovery/file_handle.hpp"

#include <sys/file.h>
#include <unistd.h>

#include "base/os_error.hpp"

namespace recovery {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

base::Result<void> FileHandle::close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) return std::unexpected(base::os_error());
    return {};
}

base::Result<void> lock_exclusive(const FileHandle& file) {
    // flock locks belong to the open file description, unlike fcntl/lockf
    // locks, which every open of the process would share.
    while (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return std::unexpected(base::os_error());
    }
    return {};
}

}  // namespace recovery
