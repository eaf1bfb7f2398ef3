#include "app/groups_ui/import_group_references.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "app/app_state.hpp"
#include "app/groups_ui/add_group_reference.hpp"
#include "base/os_error.hpp"
#include "base/path_text.hpp"
#include "platform/file_dialogs.hpp"

namespace app::groups_ui {

namespace {

constexpr const char* too_large = "Reference exceeds 64 MB";

// Closes the descriptor when the read is over.
struct FileHandle {
    int fd = -1;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

base::Result<std::vector<std::uint8_t>> read_reference_file(const std::filesystem::path& path) {
    // Opened without waiting, so that a pipe with no writer cannot block the
    // interface; the descriptor is then checked to be a regular file.
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return std::unexpected(base::os_error());
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return std::unexpected(base::os_error());
    if (S_ISDIR(info.st_mode)) return std::unexpected(base::os_error(EISDIR));
    if (!S_ISREG(info.st_mode)) return base::fail("Not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > max_reference_file_bytes) return base::fail(too_large);

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::unexpected(base::os_error());
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        // The file grew since it was measured: read on, up to one byte past the limit.
        if (filled == bytes.size() && bytes.size() <= max_reference_file_bytes) {
            bytes.resize(std::min(bytes.size() * 2, max_reference_file_bytes + 1));
        }
    }
    if (filled > max_reference_file_bytes) return base::fail(too_large);
    bytes.resize(filled);
    return bytes;
}

void import_group_references(AppState& state, std::uint64_t group_id) {
    if (!state.file_dialogs) return;
    const std::vector<std::filesystem::path> paths = state.file_dialogs->open_files(
        platform::OpenDialog{.title = "Add group references", .filters = {{"Images", {"png", "jpg", "jpeg", "webp"}}}});
    for (const std::filesystem::path& path : paths) {
        auto bytes = read_reference_file(path);
        if (!bytes) {
            state.error_message = bytes.error().message();
            continue;
        }
        add_group_reference(state, group_id, std::move(*bytes), base::path_text(path.stem()));
    }
}

}  // namespace app::groups_ui
