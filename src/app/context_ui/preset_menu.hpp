#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// The menu of a bubble preset: "Use in chapter", "Duplicate" (below the
// preset limit) and "Delete" (only for an unused preset that is not the
// story's last). Draws nothing when the story no longer holds the preset.
void preset_menu(AppState& state, motion::MotionContext& motion, std::uint64_t preset_id);

}  // namespace app::context_ui
