/*
 * Places staged export files into the destination without overwriting anything.
 * commit_staged_files first checks every target name, then hard-links each staged file. Where
 * links are unsupported, it falls back to copying into an exclusively created file. PlacedFiles
 * records each new name so any early return unlinks them, and it is told to keep them only after
 * the destination folder is flushed. Descriptor closes its file descriptor on every exit path.
 */
#include "exporter/commit_export.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/os_error.hpp"
#include "base/path_text.hpp"

namespace exporter {
namespace {

// A descriptor closed when dropped; close() reports the error of an explicit close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    // The field is cleared before closing, so the destructor never closes the descriptor again,
    // even when close fails.
    base::Result<void> close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return std::unexpected(base::os_error());
        return {};
    }

private:
    int fd_;
};

std::filesystem::path staged_name(const std::filesystem::path& staged) {
    std::filesystem::path name = staged.filename();
    if (name.empty()) {
        std::fputs("Invalid staged filename\n", stderr);
        // A staged path without a file name would make the target the destination folder itself.
        std::abort();
    }
    return name;
}

// link() fails this way where the file system has no hard links (FAT, exFAT,
// some network and FUSE file systems).
bool hard_links_unsupported(int error_number) {
    // Only these errno values lead to the copy fallback; any other link failure is reported as an
    // error.
    return error_number == EPERM || error_number == EOPNOTSUPP || error_number == ENOSYS || error_number == EXDEV;
}

base::Result<void> copy_bytes(int from, int to) {
    std::array<unsigned char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(base::os_error());
        }
        if (got == 0) return {};
        // write may accept fewer bytes than asked, so this loops until the whole chunk is out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return std::unexpected(base::os_error());
            }
            done += put;
        }
    }
}

base::Result<void> flush_folder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return std::unexpected(base::os_error());
    // Syncing the directory makes its new entries durable, not just the file contents.
    if (::fsync(fd.get()) != 0) return std::unexpected(base::os_error());
    return fd.close();
}

// Deletes the files placed so far unless dismissed.
struct PlacedFiles {
    std::vector<std::filesystem::path> paths;
    bool keep = false;

    PlacedFiles() = default;
    PlacedFiles(const PlacedFiles&) = delete;
    PlacedFiles& operator=(const PlacedFiles&) = delete;
    ~PlacedFiles() {
        if (keep) return;
        // Unlink errors are ignored; clean-up is best effort.
        for (const std::filesystem::path& path : paths) ::unlink(path.c_str());
    }
};

}  // namespace

base::Error existing_file_error(const std::filesystem::path& path) {
    return base::Error("Export file already exists: " + base::path_text(path) + ". Choose another folder.");
}

bool name_taken(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symlink counts as taken where stat would report
    // it absent.
    return ::lstat(path.c_str(), &info) == 0;
}

base::Result<void> copy_into_new_file(const std::filesystem::path& staged, const std::filesystem::path& target,
                                      bool& created) {
    created = false;
    // O_EXCL refuses an existing name, including one created after name_taken was checked.
    Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!out.valid()) return std::unexpected(base::os_error().context("Cannot create " + base::path_text(target)));
    // This is set before the source is opened, so any later failure still tells the caller to
    // delete the target.
    created = true;
    Descriptor in(::open(staged.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return std::unexpected(base::os_error());
    if (auto copied = copy_bytes(in.get(), out.get()); !copied) return copied;
    if (auto closed = in.close(); !closed) return closed;
    // The data is flushed before close so that success means it is on disk.
    if (::fsync(out.get()) != 0) return std::unexpected(base::os_error());
    return out.close();
}

base::Result<void> commit_staged_files(const ExportStaging& staging, const std::filesystem::path& destination) {
    for (const std::filesystem::path& staged : staging.files) {
        const std::filesystem::path target = destination / staged_name(staged);
        // This pre-check makes a refusal happen before anything is placed. link and O_EXCL still
        // guard against names appearing later.
        if (name_taken(target)) {
            return std::unexpected(existing_file_error(target));
        }
    }

    PlacedFiles placed;
    for (const std::filesystem::path& staged : staging.files) {
        std::filesystem::path target = destination / staged_name(staged);
        // A hard link appears whole and atomically, and fails when the name exists.
        if (::link(staged.c_str(), target.c_str()) == 0) {
            placed.paths.push_back(std::move(target));
            continue;
        }
        if (!hard_links_unsupported(errno)) {
            return std::unexpected(base::os_error().context("Cannot create " + base::path_text(target)));
        }
        bool created = false;
        auto copied = copy_into_new_file(staged, target, created);
        // The target is recorded before the result is checked, so a partly copied file is deleted
        // too.
        if (created) placed.paths.push_back(std::move(target));
        if (!copied) return copied;
    }
    // The new names themselves must reach the disk before success is reported.
    if (auto flushed = flush_folder(destination); !flushed) return flushed;
    // Placed files are kept only once the folder flush has succeeded.
    placed.keep = true;
    return {};
}

}  // namespace exporter
