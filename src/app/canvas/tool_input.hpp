#pragma once

#include <optional>

#include "app/canvas/page_place.hpp"
#include "model/values.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The pointer input of the active tool on the page, in chapter pixels.

// A primary click (a press and release without a drag) at `point`.
void tool_click(AppState& state, platform::GuiContext& gui, model::Point point);

// The start of a drag; `press` is where the button went down.
void tool_drag_start(AppState& state, model::Point press, const PagePlace& place);

// Every frame of the drag while the button is held.
void tool_drag(AppState& state, platform::GuiContext& gui, model::Point pointer, const PagePlace& place);

// The release that ends the drag; afterwards no drag state is left.
void tool_drag_end(AppState& state, platform::GuiContext& gui, std::optional<model::Point> pointer,
                   const PagePlace& place);

}  // namespace app::canvas
