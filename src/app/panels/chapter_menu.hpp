#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// The context menu of a chapter row: open, export, read, spacing, new
// chapter. Draws nothing when no chapter has the id.
void chapter_menu(AppState& state, motion::MotionContext& context, std::uint64_t chapter_id);

}  // namespace app::panels
