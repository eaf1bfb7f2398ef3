#include "base/temporary_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "base/os_error.hpp"

namespace base {

namespace {

std::atomic<std::uint64_t> temporary_name_counter{0};

}  // namespace

std::expected<TemporaryFile, TemporaryFile::CreateError> TemporaryFile::create_beside(
    const std::filesystem::path& folder, const std::string& target_name, int max_tries, unsigned mode) {
    const std::string prefix = "." + target_name + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < max_tries; ++attempt) {
        const std::uint64_t number = temporary_name_counter.fetch_add(1, std::memory_order_relaxed);
        std::filesystem::path candidate = folder / (prefix + std::to_string(number) + ".tmp");
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return TemporaryFile(std::move(candidate), fd);
        if (errno != EEXIST) return std::unexpected(CreateError{CreateFailure::System, os_error()});
    }
    return std::unexpected(CreateError{CreateFailure::AllNamesTaken, Error()});
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), committed_(other.committed_) {
    other.fd_ = -1;
    other.committed_ = true;
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    // A failed removal is ignored: the write already failed with a better reason.
    if (!committed_) ::unlink(path_.c_str());
}

Result<void> TemporaryFile::write_all(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(os_error());
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

Result<void> TemporaryFile::flush_and_close() {
    if (::fsync(fd_) != 0) return std::unexpected(os_error());
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return std::unexpected(os_error());
    return {};
}

Result<void> TemporaryFile::commit(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return std::unexpected(os_error());
    committed_ = true;
    return {};
}

}  // namespace base
