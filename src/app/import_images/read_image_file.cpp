#include "app/import_images/read_image_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/os_error.hpp"

namespace app::import_images {

namespace {

// Closes the descriptor when the read is over.
struct ImageFileDescriptor {
    int fd = -1;
    ~ImageFileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

base::Result<std::vector<std::uint8_t>> read_image_file(const std::filesystem::path& path, std::string too_large) {
    // Opened without waiting, so that a pipe with no writer cannot block; the
    // descriptor is then checked to be a regular file.
    const ImageFileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return std::unexpected(base::os_error());
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return std::unexpected(base::os_error());
    if (S_ISDIR(info.st_mode)) return std::unexpected(base::os_error(EISDIR));
    if (!S_ISREG(info.st_mode)) return base::fail("Not a regular file");
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > max_image_file_bytes) return base::fail(std::move(too_large));

    // One byte of room beyond the measured size shows a file that grew.
    constexpr auto most = static_cast<std::size_t>(max_image_file_bytes) + 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled >= most) break;
            bytes.resize(std::min(bytes.size() * 2, most));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::unexpected(base::os_error());
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > max_image_file_bytes) return base::fail(std::move(too_large));
    bytes.resize(filled);
    return bytes;
}

}  // namespace app::import_images
