#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::character_io {

// Places one of the character's images on the active chapter and shows the
// chapter canvas. An image that is not the character's, or a character that
// is gone, does nothing.
void place_character_reference(AppState& state, std::uint64_t character_id, std::uint64_t image_id);

}  // namespace app::character_io
