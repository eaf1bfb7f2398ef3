#pragma once

#include "app/canvas/canvas_tool.hpp"
#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The options row of the Brush, Content-Aware Brush and Motion Blur tools:
// the brush colour (Brush), each tool's own size, and the stabilizer, or for
// Motion Blur the blur distance and the "Direction" menu.
void brush_options(AppState& state, const context_ui::MenuPaint& paint);

// Whether the tool has the brush options row.
[[nodiscard]] bool has_brush_options(CanvasTool tool);

}  // namespace app::canvas
