#pragma once

#include "app/motion/motion_context.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// The actions on the current pixel selection, as menu items that close the
// menu; nothing without a current selection.
void selection_actions_menu(AppState& state, platform::GuiContext& gui, motion::MotionContext& motion);

}  // namespace app::lasso_ui
