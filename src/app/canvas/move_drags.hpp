#pragma once

#include <optional>

#include "app/canvas/canvas_drags.hpp"
#include "app/canvas/page_place.hpp"
#include "geometry/rect.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// The corner of the layer within 12 screen points (strictly) of `point` that
// a press grabs, as the resize it starts; the last of top-left, top-right,
// bottom-left, bottom-right in reach wins.
[[nodiscard]] std::optional<ResizeDrag> corner_grab(const model::Layer& layer, model::Point point, float zoom);

// The rectangle spanned between the anchor and the pointer, at least 1 x 1
// and at most 16,384 x 200,000; with `keep_ratio` the height follows the width
// by the aspect the drag started with.
[[nodiscard]] geometry::Rect resized_rect(model::Point anchor, float aspect, model::Point pointer, bool keep_ratio);

// The start of a Move tool drag at the press point: grab a pointer of the
// selected bubble, else one of its corners, else move the layer under the
// press. Each records one undo step; a press on empty page clears the
// selection and records none.
void start_move_tool_drag(AppState& state, model::Point press, const PagePlace& place);

// One frame of that drag, the pointer at `pointer`.
void continue_move_tool_drag(AppState& state, platform::GuiContext& gui, model::Point pointer,
                             const PagePlace& place);

// Whether Shift is held in this frame's input.
[[nodiscard]] bool shift_held();

}  // namespace app::canvas
