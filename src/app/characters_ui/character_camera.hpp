#pragma once

#include <cstdint>
#include <optional>

namespace app::characters_ui {

// The camera a character's prompt describes: where it stands around the
// figure and how it frames it. Kept per character for the run only.
struct CharacterCamera {
    std::optional<std::uint32_t> grabbed_ring;  // 0 orbit, 1 tilt, 2 roll, during a drag
    float orbit = 30.0f;                        // degrees, -180..180; 0 in front
    float tilt = 0.0f;                          // degrees, -90..90; above is positive
    float roll = 0.0f;                          // degrees, -180..180, clockwise
    float zoom = 1.0f;                          // 1 shows the whole figure
    float center_height = 0.95f;                // figure units; the figure is 1.9 tall

    friend bool operator==(const CharacterCamera&, const CharacterCamera&) = default;
};

// The camera dialog of one character.
struct CharacterCameraDialog {
    std::uint64_t character_id = 0;
    CharacterCamera camera;
};

}  // namespace app::characters_ui
