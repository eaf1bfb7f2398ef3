#include "base/link_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/os_error.hpp"

namespace base {

namespace {

// As many links as the kernel follows in one path before it gives up (ELOOP).
constexpr int max_links_followed = 40;

Result<std::string> read_link(const std::filesystem::path& link, std::size_t size_hint) {
    std::string text(size_hint + 1, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0) return std::unexpected(os_error());
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);  // the link changed under us or reported no size
    }
}

}  // namespace

Result<std::filesystem::path> link_target(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int followed = 0; followed <= max_links_followed; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) return current;  // a new file, or the end of a dangling link
            return std::unexpected(os_error());
        }
        if (!S_ISLNK(info.st_mode)) return current;
        auto text = read_link(current, static_cast<std::size_t>(info.st_size));
        if (!text) return std::unexpected(std::move(text).error());
        const std::filesystem::path next(*text);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::unexpected(os_error(ELOOP));
}

}  // namespace base
