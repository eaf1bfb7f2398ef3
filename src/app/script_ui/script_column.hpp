#pragma once

#include "app/ui/screen_rect.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::script_ui {

// One frame of the script column beside the page, drawn into the canvas's
// scroll area after the overlays: a card per row of beats in view, each
// joined to its beat's top on the page, the cards' edits stored with an undo
// step, and "+ Beat" below the last row. `page` is this frame's page
// rectangle and `clip` the canvas's visible rectangle.
void show_script_column(AppState& state, platform::GuiContext& gui, const ScreenRect& page, const ScreenRect& clip);

}  // namespace app::script_ui
