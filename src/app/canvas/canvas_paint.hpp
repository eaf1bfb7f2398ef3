#pragma once

#include <imgui.h>

#include "app/canvas/page_place.hpp"
#include "app/ui/screen_rect.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The page with its shadow, the width label, the "SCRIPT" caption while the
// script column shows, and the ruler marks every 200 pixels within `clip`.
void paint_page(ImDrawList& painter, const ScreenRect& page, const ScreenRect& clip, const model::Chapter& chapter,
                float zoom, bool script_shown);

// Every visible layer of the chapter from its previews, clipped to the page
// within `clip`; a chapter without layers shows the "Drop image" sign.
void paint_layers(AppState& state, const platform::GuiContext& gui, ImDrawList& painter, const model::Chapter& chapter,
                  const ScreenRect& page, const ScreenRect& clip, float zoom);

}  // namespace app::canvas
