#pragma once

#include <string>

#include "app/characters_ui/character_camera.hpp"

namespace app::characters_ui {

// The camera and framing paragraph a character prompt ends with: the view
// around the figure and its side, the elevation, the stored angles, the
// framing and the height the picture centres on.
[[nodiscard]] std::string camera_framing_text(const CharacterCamera& camera);

// A value as a whole number the way printf's "%.0f" writes it: ties to even
// on the binary value, and "-0" for a small negative value.
[[nodiscard]] std::string whole_number_text(float value);

}  // namespace app::characters_ui
