/*
 * Case-insensitive search over library assets and world groups. Lowercasing is done with ICU in
 * the root locale, so the result does not depend on the user's locale. Callers lowercase the
 * search text once and pass it as the needle; each candidate's text is lowercased at every
 * comparison.
 */
#include "app/library_search/library_search.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace app::library_search {

std::string lowercase(std::string_view text) {
    std::string lower;
    // The size is narrowed to int32 for ICU; root-locale toLower applies Unicode's default full
    // case mapping.
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
    return lower;
}

// The three fields are joined with single spaces, so a search can match across one field and the
// next.
std::string character_search_text(const model::Asset& character) {
    std::string text = character.name;
    text += ' ';
    text += character.character.tagline;
    text += ' ';
    text += character.character.role;
    return lowercase(text);
}

bool contains_lowercased(std::string_view text, std::string_view lowercased_needle) {
    // An empty needle returns before any conversion is done.
    return lowercased_needle.empty() || lowercase(text).find(lowercased_needle) != std::string::npos;
}

std::vector<model::WorldGroup> matching_groups(std::span<const model::WorldGroup> groups, std::string_view search) {
    // The search text is lowercased once for all groups.
    const std::string needle = lowercase(search);
    std::vector<model::WorldGroup> matches;
    for (const model::WorldGroup& group : groups) {
        if (contains_lowercased(group.name, needle)) matches.push_back(group);
    }
    return matches;
}

}  // namespace app::library_search
