#pragma once

#include <utility>

#include "base/error.hpp"

namespace recovery {

// An open file descriptor, closed when the handle is dropped. Closing the
// "owner.lock" of a session releases the lock held through it.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] bool is_open() const { return fd_ >= 0; }

    // Closes now, reporting the failure that a write may surface only here.
    [[nodiscard]] base::Result<void> close();

private:
    int fd_ = -1;
};

// Locks the whole file exclusively without waiting. The lock belongs to this
// open file, so another open of the same file, even in this process, fails.
[[nodiscard]] base::Result<void> lock_exclusive(const FileHandle& file);

}  // namespace recovery
