#pragma once

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The preview of a story without presets: the Bubble icon and "+ Preset",
// which adds the first one.
void empty_preset_state(AppState& state, motion::MotionContext& motion);

}  // namespace app::bubble_presets_ui
