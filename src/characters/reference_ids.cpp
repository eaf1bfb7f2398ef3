/*
 * Collects what a character's sheet and prompts draw on: the asset ids of its images without
 * repeats, and one note line per reference whose notes are not blank.
 */
#include "characters/reference_ids.hpp"

#include <algorithm>

#include "base/trim.hpp"

namespace characters {

std::vector<std::uint64_t> reference_asset_ids(const model::Asset& character) {
    std::vector<std::uint64_t> ids;
    // A character with zero width or height puts no id of its own first, so the list starts with
    // its references.
    if (character.width != 0 && character.height != 0) ids.push_back(character.id);
    for (const model::CharacterReference& reference : character.character.references) {
        // Linear search keeps each id at its first position, so a repeated reference or one naming
        // the character itself is dropped.
        if (std::ranges::find(ids, reference.asset_id) == ids.end()) ids.push_back(reference.asset_id);
    }
    return ids;
}

std::vector<std::string> reference_note_lines(const std::vector<model::CharacterReference>& references) {
    std::vector<std::string> lines;
    for (const model::CharacterReference& reference : references) {
        const std::string_view notes = base::trim(reference.notes);
        if (notes.empty()) continue;
        const std::string_view label = base::trim(reference.label);
        std::string line(label.empty() ? std::string_view("Reference") : label);
        line += ": ";
        line += notes;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace characters
