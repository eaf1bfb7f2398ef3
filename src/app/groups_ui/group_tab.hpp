#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app::groups_ui {

// The opened group's tab; remembered per group and story, never saved.
enum class GroupTab : std::uint8_t { References, Members, Details };

// "References", "Members" and "Details"; returns the tab to show and keeps it
// for the group in the widgets' memory.
GroupTab group_tab_row(motion::MotionContext& motion, std::uint64_t story_generation, std::uint64_t group_id);

}  // namespace app::groups_ui
