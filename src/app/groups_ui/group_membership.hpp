#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/appearance/color.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "groups/group_membership.hpp"
#include "model/world.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::groups_ui {

// One click in the membership menu: the group toggled and whether the item
// is now to belong to it.
struct GroupMembershipChange {
    std::uint64_t group_id = 0;
    bool member = false;

    friend bool operator==(const GroupMembershipChange&, const GroupMembershipChange&) = default;
};

// The label colour of a chip filled with `fill`: the look's dark or light
// text, whichever stands out more against it.
[[nodiscard]] appearance::Color chip_label_color(model::Rgb fill);

// The row of a character's (its asset id) or a location's groups: the
// "Groups" menu button, a chip for each of the first two groups it belongs
// to and "+{}" for the rest. Toggles made in the menu are written to the
// story after the row, all of one frame as one undo step.
void group_membership_button(AppState& state, const context_ui::MenuPaint& paint, groups::GroupMemberKind kind,
                             std::uint64_t member_id);

// The row's content; the menu's toggles are added to `queue`.
void group_membership_menu_body(AppState& state, const context_ui::MenuPaint& paint, groups::GroupMemberKind kind,
                                std::uint64_t member_id, std::vector<GroupMembershipChange>& queue);

// The "Groups" menu: a checkbox per group and "+ Group".
void group_membership_menu(AppState& state, const context_ui::MenuPaint& paint, groups::GroupMemberKind kind,
                           std::uint64_t member_id, std::vector<GroupMembershipChange>& queue);

// A checkbox per group, in story order, or "No groups yet".
void group_membership_rows(std::span<const model::WorldGroup> groups, groups::GroupMemberKind kind,
                           std::uint64_t member_id, std::vector<GroupMembershipChange>& queue);

// Applies the changes in order as one undo step; changes for groups that are
// gone are skipped. No changes, no step.
void apply_membership_changes(AppState& state, groups::GroupMemberKind kind, std::uint64_t member_id,
                              std::span<const GroupMembershipChange> changes);

}  // namespace app::groups_ui
