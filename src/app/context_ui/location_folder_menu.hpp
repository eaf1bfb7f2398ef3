#pragma once

#include <cstdint>
#include <optional>

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// The menu of a location folder (none: the backgrounds in no location):
// "Import images here…", "Rename" (locations only), "Collapse" or "Expand",
// and "New location…". Draws nothing for a location that no longer exists.
void location_folder_menu(AppState& state, motion::MotionContext& motion, std::optional<std::uint64_t> location_id);

}  // namespace app::context_ui
