#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "app/canvas/canvas_tool.hpp"
#include "geometry/snap.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The second row of the tool shelf: the active chapter's name, then the
// shelf's controls at the row's right end.
void shelf_row(AppState& state, const context_ui::MenuPaint& paint);

// The shelf's controls, left to right: the Snap toggle, the snap settings
// menu, "Script", "Read", the "Snips" and the Effects menus.
void tool_shelf(AppState& state, const context_ui::MenuPaint& paint);

// The menu bodies the shelf opens.
void effects_menu(AppState& state);
void snap_settings_menu(geometry::SnapSettings& settings);
void snips_menu(AppState& state, motion::MotionContext& motion);

// The label of the Effects menu button: the active effect tool, or "Effects".
[[nodiscard]] const char* effects_label(CanvasTool tool);

}  // namespace app::canvas
