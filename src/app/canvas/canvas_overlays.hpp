#pragma once

#include <imgui.h>

#include "app/canvas/page_place.hpp"
#include "app/ui/screen_rect.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// What the overlays are drawn over this frame.
struct OverlayPlace {
    PagePlace page_place;
    ScreenRect page;
    ScreenRect clip;
    bool hovered = false;  // the canvas area is under the pointer
};

// Everything drawn over the layers after the frame's input: the selected
// layer's frame, corner squares and pointer handles, the snap guides, the
// brush ring and the trail of the drag in progress.
void paint_overlays(const AppState& state, ImDrawList& painter, const OverlayPlace& place);

}  // namespace app::canvas
