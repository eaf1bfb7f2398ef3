/*
 * Opens a folder read-only and fsyncs it, turning either failure into the operating system's own
 * message.
 */
#include "base/flush_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "base/os_error.hpp"

namespace base {

Result<void> flush_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(os_error());
    const bool flushed = ::fsync(fd) == 0;
    // errno is saved before close, which may overwrite it, so the fsync failure is the one
    // reported.
    const int flush_error = errno;
    ::close(fd);  // read-only: nothing to report from closing
    if (!flushed) return std::unexpected(os_error(flush_error));
    return {};
}

}  // namespace base
