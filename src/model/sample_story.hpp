#pragma once

#include "model/story.hpp"

namespace model {

// The demonstration story "After the rain": one chapter of three scripted
// beats sketched with shapes, strokes and lettered bubbles, a character and a
// background in the library, and two extra bubble presets. Every id is handed
// out in a fixed order, so every call gives the same story.
[[nodiscard]] Story sample_story();

}  // namespace model
