/*
 * Manages the hidden staging folder of one export. create_export_staging picks a fresh directory
 * name from the process id and a process-wide counter. write_staged_file adds files to it and
 * records each one as soon as it exists. The destructor unlinks the recorded files and then
 * removes the folder.
 */
#include "exporter/export_staging.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "base/os_error.hpp"

namespace exporter {
namespace {

// Relaxed order suffices because only unique numbers are needed.
std::atomic<std::uint64_t> staging_name_counter{0};

base::Result<void> write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(base::os_error());
        }
        // A partial write advances the span and retries the rest.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace

ExportStaging::ExportStaging(ExportStaging&& other) noexcept
    : path(std::move(other.path)), files(std::move(other.files)) {
    // The moved-from object is emptied so its destructor deletes nothing.
    other.path.clear();
    other.files.clear();
}

ExportStaging::~ExportStaging() {
    for (const std::filesystem::path& file : files) ::unlink(file.c_str());
    // rmdir fails on a non-empty folder, so files not recorded here stay.
    if (!path.empty()) ::rmdir(path.c_str());
}

base::Result<ExportStaging> create_export_staging(const std::filesystem::path& destination) {
    const std::string prefix = ".inkvale-export-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < max_staging_tries; ++attempt) {
        const std::uint64_t number = staging_name_counter.fetch_add(1, std::memory_order_relaxed);
        std::filesystem::path candidate = destination / (prefix + std::to_string(number));
        // mkdir is atomic, so EEXIST means the name is taken and the next counter value is tried.
        // The 0700 mode limits the folder to its owner.
        if (::mkdir(candidate.c_str(), 0700) == 0) return ExportStaging(std::move(candidate));
        if (errno != EEXIST) {
            return std::unexpected(base::os_error().context("Cannot create export staging directory"));
        }
    }
    return base::fail("Cannot allocate export staging directory");
}

base::Result<void> write_staged_file(ExportStaging& staging, std::string_view name,
                                     std::span<const std::uint8_t> bytes) {
    std::filesystem::path path = staging.path / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::unexpected(base::os_error());
    staging.files.push_back(std::move(path));
    auto written = write_all(fd, bytes);
    // fsync runs only after a complete write. close always runs, and the first error is the one
    // returned.
    if (written && ::fsync(fd) != 0) written = std::unexpected(base::os_error());
    if (::close(fd) != 0 && written) written = std::unexpected(base::os_error());
    return written;
}

}  // namespace exporter
