#pragma once

#include <imgui.h>

namespace app::previews {

// The transparency pattern behind an image: squares of (49, 49, 49) and
// (61, 61, 61), fixed to the screen so they stay put while an image pans, at
// least 16 points and larger for large areas. Clipped to the painter's clip.
void paint_checkerboard(ImDrawList& painter, ImVec2 min, ImVec2 max);

}  // namespace app::previews
