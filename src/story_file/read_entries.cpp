#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/parallel_work.hpp"
#include "story_file/story_archive.hpp"
#include "story_file/zip_closer.hpp"

namespace story_file {

namespace {

// Most of an entry's cost is writing its bytes into fresh memory, which
// spreads well over a few threads.
constexpr unsigned max_entry_readers = 4;

// A handle of its own on the file behind `fd`, with its own file position.
// Reopened through /proc, it is the same file even if the path has since
// been replaced.
std::unique_ptr<zip_t, ZipCloser> reopen(int fd) {
    const std::string own_path = "/proc/self/fd/" + std::to_string(fd);
    const int own_fd = ::open(own_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (own_fd < 0) return nullptr;
    int open_error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_fdopen(own_fd, ZIP_RDONLY, &open_error));
    if (!archive) ::close(own_fd);
    return archive;
}

}  // namespace

base::Result<std::vector<std::vector<std::uint8_t>>> read_entries(zip* archive, int fd,
                                                                  std::span<const std::string> names,
                                                                  std::uint64_t limit) {
    std::vector<std::optional<base::Result<std::vector<std::uint8_t>>>> results(names.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> first_failed{names.size()};
    const std::thread::id caller = std::this_thread::get_id();
    base::run_on_threads(static_cast<unsigned>(names.size()), max_entry_readers, [&] {
        // The caller reads through `archive`; a helper that cannot open a
        // handle of its own leaves the entries to the others.
        std::unique_ptr<zip_t, ZipCloser> own;
        if (std::this_thread::get_id() != caller && !(own = reopen(fd))) return;
        zip_t* const handle = own ? own.get() : archive;
        // Entries are taken in order, so every one before the first failure is read.
        for (std::size_t i = next++; i < first_failed.load(); i = next++) {
            results[i] = read_entry(handle, names[i], limit);
            if (*results[i]) continue;
            std::size_t failed = first_failed.load();
            while (i < failed && !first_failed.compare_exchange_weak(failed, i)) {
            }
        }
    });
    if (first_failed < names.size()) return std::unexpected(std::move(*results[first_failed]).error());
    std::vector<std::vector<std::uint8_t>> entries;
    entries.reserve(names.size());
    for (auto& result : results) entries.push_back(std::move(**result));
    return entries;
}

}  // namespace story_file
