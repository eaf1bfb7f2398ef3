#pragma once

#include <imgui.h>

#include "app/ui/screen_rect.hpp"
#include "model/values.hpp"

namespace app::canvas {

// Where the chapter page is on screen this frame: its top-left corner, the
// zoom (points per chapter pixel) and the visible, interactive part of the
// canvas.
struct PagePlace {
    ImVec2 origin;
    float zoom = 1.0f;
    ScreenRect interaction;

    [[nodiscard]] model::Point to_chapter(ImVec2 screen) const {
        return {(screen.x - origin.x) / zoom, (screen.y - origin.y) / zoom};
    }
    [[nodiscard]] ImVec2 to_screen(model::Point chapter) const {
        return {origin.x + chapter.x * zoom, origin.y + chapter.y * zoom};
    }
};

}  // namespace app::canvas
