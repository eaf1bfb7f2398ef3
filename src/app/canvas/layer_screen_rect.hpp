#pragma once

#include <imgui.h>

#include "app/ui/screen_rect.hpp"
#include "model/layer.hpp"

namespace app::canvas {

// Where a layer shows on screen with the chapter's top-left corner at
// `origin` and `zoom` points per chapter pixel: its rectangle, or for a
// stroke the bounds of its points grown by half its size.
[[nodiscard]] ScreenRect layer_screen_rect(const model::Layer& layer, ImVec2 origin, float zoom);

}  // namespace app::canvas
