#pragma once

#include <cstdint>

#include "app/canvas/canvas_tool.hpp"
#include "app/context_ui/glass_menu.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// The third row of the tool shelf, chosen by the active tool.
enum class OptionsRow : std::uint8_t { None, Brush, BubblePreset, Selection, MagicEraser };

[[nodiscard]] OptionsRow options_row(canvas::CanvasTool tool);

// The tool shelf's body: the palette row, the shelf row and the active
// tool's options row. For the selection tools and the Magic Eraser the edge
// settings follow the selected image layer first; after the selection tools'
// row their edits are written into that layer's clip.
void tool_options_bar(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                      float available_width);

}  // namespace app::lasso_ui
