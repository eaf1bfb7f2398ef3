/*
 * Parses an archive entry name of the form "assets/<id>.bin" into its id, where the id is plain
 * decimal digits with no leading zero. For example, "assets/42.bin" gives 42, while
 * "assets/042.bin", "assets/.bin" and an id beyond the 64-bit range give none.
 */
#include <charconv>

#include "story_file/story_archive.hpp"

namespace story_file {

std::optional<std::uint64_t> asset_entry_id(std::string_view name) {
    constexpr std::string_view prefix = "assets/";
    constexpr std::string_view suffix = ".bin";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (name.size() < prefix.size() + suffix.size() || digits.empty() || digits.front() == '0') return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

}  // namespace story_file
