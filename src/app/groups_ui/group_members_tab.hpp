#pragma once

#include <cstdint>
#include <string_view>

#include "app/groups_ui/group_edit.hpp"
#include "app/motion/motion_context.hpp"
#include "groups/group_membership.hpp"

namespace app {
struct AppState;
}

namespace app::groups_ui {

// Two columns: the story's characters and its locations, each with a
// checkbox for membership in the working copy and a button that opens it.
void group_members_tab(AppState& state, motion::MotionContext& motion, GroupEdit& edit);

// One character (its asset id) or location with its checkbox and "↗".
void group_member_row(AppState& state, motion::MotionContext& motion, model::WorldGroup& working,
                      groups::GroupMemberKind kind, std::uint64_t member_id, std::string_view name);

// "↗" with the hover text "Open character" or "Open location".
void open_member_button(AppState& state, motion::MotionContext& motion, groups::GroupMemberKind kind,
                        std::uint64_t member_id);
void open_character_button(AppState& state, motion::MotionContext& motion, std::uint64_t asset_id);
void open_location_button(AppState& state, motion::MotionContext& motion, std::uint64_t location_id);

}  // namespace app::groups_ui
