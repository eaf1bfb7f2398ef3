#pragma once

#include "app/context_ui/blank_menu.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// The anchor of the blank-area menu: a 1 x 1 point click target at (x, y).
[[nodiscard]] motion::Response show_blank_menu(float x, float y);

// The items of the open blank-area menu: text commands over a text field,
// otherwise what fits the screen and the library tab.
void blank_menu(AppState& state, const BlankMenu& menu, motion::MotionContext& motion);

}  // namespace app::context_ui
