#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "base/error.hpp"

namespace base {

// A file created exclusively in the folder of the file it will replace, named
// by temporary_name(), that is either moved over that file by
// replace_target() or removed when dropped. One process-wide counter numbers
// every try of every writer, so concurrent writers never pick one name.
class TemporaryFile {
public:
    enum class CreateFailure { AllNamesTaken, System };
    struct CreateError {
        CreateFailure failure;
        Error cause;  // the file system's error for System
    };

    // `target` is the file to replace. When it is a symbolic link, the file the
    // link names is replaced instead and the link stays. The temporary file
    // takes an existing target's permission bits (a new target gets 0666 under
    // the umask), and temporary files of the same target left by writers that
    // were killed are removed first.
    static std::expected<TemporaryFile, CreateError> create_for(const std::filesystem::path& target, int max_tries);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Writes all bytes or fails with the file system's error.
    Result<void> write_all(const void* data, std::size_t size);
    // Flushes the contents to disk and closes the file.
    Result<void> flush_and_close();
    // Moves the file over the target in one step; afterwards nothing is removed.
    Result<void> replace_target();
    // Flushes the folder after the move, so the new name survives a power cut.
    Result<void> flush_folder();

private:
    TemporaryFile(int folder_fd, std::string target_name, std::string name, int fd);

    int folder_fd_ = -1;      // the target's folder, links followed
    std::string target_name_;  // the target's name in that folder
    std::string name_;         // the temporary file's name in that folder
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace base
