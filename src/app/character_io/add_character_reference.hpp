#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {
struct AppState;
}

namespace app::character_io {

inline constexpr std::size_t max_character_references = 24;

// Adds the image as an extra reference of the character, as a new Image
// asset labelled `label` (one undo step), and selects the character.
// Failures go to the error window and change nothing.
void add_character_reference(AppState& state, std::uint64_t character_id, std::vector<std::uint8_t> bytes,
                             std::string label);

}  // namespace app::character_io
