/*
 * Replaces a file by creating a uniquely named sibling in the target's folder, filling it,
 * flushing it and renaming it over the target. create_for follows links, opens the folder once and
 * keeps that descriptor, clears stale temporaries, and picks a free name with O_EXCL. After that
 * the calls run in order: write_all, flush_and_close, replace_target, flush_folder. Until
 * replace_target succeeds, the destructor deletes the temporary file, so any early return leaves
 * the target untouched.
 */
#include "base/temporary_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "base/link_target.hpp"
#include "base/os_error.hpp"
#include "base/remove_stale_temporaries.hpp"
#include "base/temporary_name.hpp"

namespace base {

namespace {

// Relaxed ordering is enough because only distinct numbers matter; O_EXCL still catches clashes
// with other processes.
std::atomic<std::uint64_t> temporary_name_counter{0};

constexpr mode_t new_file_mode = 0666;  // narrowed by the umask
constexpr mode_t permission_bits = 0777;

std::unexpected<TemporaryFile::CreateError> system_failure(Error cause) {
    return std::unexpected(TemporaryFile::CreateError{TemporaryFile::CreateFailure::System, std::move(cause)});
}

// The permission bits of the regular file being replaced; empty for a new one.
std::optional<mode_t> existing_mode(int folder_fd, const std::string& name) {
    struct stat info {};
    // A link, a folder or a missing target counts as new, so the file gets the default mode.
    if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    // Setuid, setgid and sticky bits are masked away; only the rwx bits carry over.
    return info.st_mode & permission_bits;
}

}  // namespace

std::expected<TemporaryFile, TemporaryFile::CreateError> TemporaryFile::create_for(const std::filesystem::path& target,
                                                                                  int max_tries) {
    auto resolved = link_target(target);
    if (!resolved) return system_failure(std::move(resolved).error());
    const std::string target_name = resolved->filename().string();
    if (target_name.empty() || target_name == "." || target_name == "..") return system_failure(os_error(EISDIR));
    std::filesystem::path folder = resolved->parent_path();
    // A bare name such as notes.txt has an empty parent, which means the current folder.
    if (folder.empty()) folder = ".";

    // Every later step works in this one folder, whatever happens to its path.
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return system_failure(os_error());
    remove_stale_temporaries(folder_fd, target_name);
    const std::optional<mode_t> mode = existing_mode(folder_fd, target_name);

    for (int attempt = 0; attempt < max_tries; ++attempt) {
        const std::uint64_t number = temporary_name_counter.fetch_add(1, std::memory_order_relaxed);
        // For target notes.txt in process 4242 with counter 7, the name is .notes.txt.4242.7.tmp.
        std::string name = temporary_name(target_name, ::getpid(), number);
        // The umask narrows open's mode, so an existing target's bits are set
        // by fchmod; until then the file is private.
        const int fd = ::openat(folder_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                mode ? mode_t{0600} : new_file_mode);
        if (fd < 0) {
            // A name already taken costs one try, and the next try uses a new counter value.
            if (errno == EEXIST) continue;
            const Error cause = os_error();
            ::close(folder_fd);
            // No TemporaryFile owns folder_fd yet, so it is closed here.
            return system_failure(cause);
        }
        TemporaryFile file(folder_fd, target_name, std::move(name), fd);
        // From here on `file` owns both descriptors, and its destructor closes them and removes
        // the name.
        if (mode && ::fchmod(fd, *mode) != 0) return system_failure(os_error());  // `file` removes itself
        return file;
    }
    ::close(folder_fd);
    // Every try collided; with no system cause, the error carries an empty chain.
    return std::unexpected(CreateError{CreateFailure::AllNamesTaken, Error()});
}

TemporaryFile::TemporaryFile(int folder_fd, std::string target_name, std::string name, int fd)
    : folder_fd_(folder_fd), target_name_(std::move(target_name)), name_(std::move(name)), fd_(fd) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_fd_(other.folder_fd_),
      target_name_(std::move(other.target_name_)),
      name_(std::move(other.name_)),
      fd_(other.fd_),
      committed_(other.committed_) {
    // With no descriptors and committed set, the moved-from object's destructor neither removes
    // nor closes anything.
    other.folder_fd_ = -1;
    other.fd_ = -1;
    other.committed_ = true;
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    // A failed removal is ignored: the write already failed with a better reason.
    if (!committed_) ::unlinkat(folder_fd_, name_.c_str(), 0);
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

Result<void> TemporaryFile::write_all(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            // Interrupted writes are retried; a partial write moves past the bytes written, so 10
            // of 30 leaves 20.
            if (errno == EINTR) continue;
            return std::unexpected(os_error());
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

Result<void> TemporaryFile::flush_and_close() {
    // On failure fd_ stays open, and the destructor later closes it and removes the file.
    if (::fsync(fd_) != 0) return std::unexpected(os_error());
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes it a second time, even when
    // close reports an error.
    fd_ = -1;
    if (::close(fd) != 0) return std::unexpected(os_error());
    return {};
}

Result<void> TemporaryFile::replace_target() {
    // Both names resolve against the folder opened at creation, so the move stays in that folder
    // even if its path changed meanwhile.
    if (::renameat(folder_fd_, name_.c_str(), folder_fd_, target_name_.c_str()) != 0) {
        return std::unexpected(os_error());
    }
    committed_ = true;
    return {};
}

Result<void> TemporaryFile::flush_folder() {
    if (::fsync(folder_fd_) != 0) return std::unexpected(os_error());
    return {};
}

}  // namespace base
