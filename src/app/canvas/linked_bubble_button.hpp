#pragma once

#include "app/canvas/page_place.hpp"
#include "app/ui/screen_rect.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The "+" beside the selected bubble (Move tool) that adds a linked bubble,
// shown while it fits inside `clip` clear of the tool options bar. Returns
// whether the pointer is over it, so that the canvas leaves the pointer alone.
bool linked_bubble_button(AppState& state, const PagePlace& place, const ScreenRect& clip);

}  // namespace app::canvas
