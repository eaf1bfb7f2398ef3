#pragma once

#include <cstdint>

namespace app::characters_ui {

// The camera dialog of one character.
struct CharacterCameraDialog {
    std::uint64_t character_id = 0;
};

}  // namespace app::characters_ui
