#pragma once

#include "app/motion/motion_context.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::ui {

// The animated widgets' context for this frame: the state's widget memory,
// the frame's time and the window's repaint requests.
[[nodiscard]] motion::MotionContext frame_motion(AppState& state, platform::GuiContext& gui);

}  // namespace app::ui
