#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/asset.hpp"

namespace characters {

// The character's own id when it has an image, then its references' asset
// ids in list order, each id once.
[[nodiscard]] std::vector<std::uint64_t> reference_asset_ids(const model::Asset& character);

// One line per reference with notes: its trimmed label (or "Reference"), ": "
// and the trimmed notes.
[[nodiscard]] std::vector<std::string> reference_note_lines(const std::vector<model::CharacterReference>& references);

}  // namespace characters
