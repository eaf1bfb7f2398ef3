#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "base/error.hpp"

namespace base {

// A file created exclusively beside a target, named
// "." + target name + "." + pid + "." + counter + ".tmp", that is either moved
// over the target by commit() or removed when dropped. One process-wide counter
// numbers every try of every writer, so concurrent writers never pick one name.
class TemporaryFile {
public:
    enum class CreateFailure { AllNamesTaken, System };
    struct CreateError {
        CreateFailure failure;
        Error cause;  // the file system's error for System
    };

    static std::expected<TemporaryFile, CreateError> create_beside(const std::filesystem::path& folder,
                                                                   const std::string& target_name,
                                                                   int max_tries, unsigned mode = 0644);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // Writes all bytes or fails with the file system's error.
    Result<void> write_all(const void* data, std::size_t size);
    // Flushes the contents to disk and closes the file.
    Result<void> flush_and_close();
    // Moves the file over the target in one step; afterwards nothing is removed.
    Result<void> commit(const std::filesystem::path& target);

private:
    TemporaryFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace base
