/*
 * Builds and recognises temporary names of the form .target.pid.counter.tmp; temporary_name_pid
 * inverts temporary_name so that remove_stale_temporaries can find a leftover's writer.
 */
#include "base/temporary_name.hpp"

#include <charconv>

namespace base {

namespace {

bool all_digits(std::string_view text) {
    // Empty text is not digits, so a name such as .a..7.tmp is rejected.
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::string temporary_name(std::string_view target_name, pid_t pid, std::uint64_t counter) {
    std::string name = ".";
    name += target_name;
    name += '.';
    name += std::to_string(pid);
    name += '.';
    name += std::to_string(counter);
    name += ".tmp";
    return name;
}

std::optional<pid_t> temporary_name_pid(std::string_view name, std::string_view target_name) {
    constexpr std::string_view suffix = ".tmp";
    // The length check covers the target, its two dots and ".tmp", and it comes before name[1 +
    // target size] is read.
    if (name.size() < target_name.size() + 2 + suffix.size() || name[0] != '.' ||
        name.substr(1, target_name.size()) != target_name || name[1 + target_name.size()] != '.' ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    // What is left is "pid.counter".
    const std::string_view numbers = name.substr(2 + target_name.size(), name.size() - 2 - target_name.size() -
                                                                            suffix.size());
    // The target part is matched by length first, so dots inside it do no harm: for target a.b,
    // .a.b.12.3.tmp leaves 12.3, and this dot splits pid from counter.
    const std::size_t dot = numbers.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view pid_text = numbers.substr(0, dot);
    if (!all_digits(pid_text) || !all_digits(numbers.substr(dot + 1))) return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    // from_chars fails on a pid too large for pid_t; zero is refused as well, since kill with pid
    // 0 addresses the caller's process group.
    if (error != std::errc() || end != pid_text.data() + pid_text.size() || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace base
