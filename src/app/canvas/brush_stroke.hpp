#pragma once

#include <optional>

#include "model/values.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// A new "Brush stroke" layer spanning the active chapter, its first point at
// `point` (chapter pixels), in `brush_color` and `brush_size`, on top and
// selected; the press now draws into it (`pressed_layer`). One undo step.
void begin_brush_stroke(AppState& state, model::Point point);

// A drag frame of the Brush: the stabilised pointer joins the stroke of
// `pressed_layer` once it lies more than 1 / zoom from the last point.
void extend_brush_stroke(AppState& state, model::Point pointer, float zoom);

// The release: the pointer joins the stroke unless it is its last point.
void finish_brush_stroke(AppState& state, std::optional<model::Point> pointer);

}  // namespace app::canvas
