#pragma once

#include "app/bubble_presets_ui/preview_toolbar.hpp"
#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The heading "Bubbles", the mode buttons and, at the right end, the toolbar.
[[nodiscard]] ToolbarRequest preview_header(AppState& state, motion::MotionContext& motion);

}  // namespace app::bubble_presets_ui
