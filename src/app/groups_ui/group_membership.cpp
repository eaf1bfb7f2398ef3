/*
 * Draws the membership row of a character or location: a "Groups" menu of checkboxes, up to two
 * coloured chips for groups it belongs to, and a "+N" count for the rest. Checkbox toggles are not
 * written while the menu draws. They are collected in a queue and applied after the row by
 * apply_membership_changes, so the story's groups are only read while drawing and one frame's
 * toggles form one batch. Each chip takes its fill from the group colour and picks its label
 * colour by contrast. A click on a chip opens that group on the Groups library tab.
 */
#include "app/groups_ui/group_membership.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/groups_ui/member_checkbox.hpp"
#include "app/groups_ui/new_group.hpp"
#include "app/groups_ui/scroll_list.hpp"
#include "app/history/history.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"

namespace app::groups_ui {

namespace {

// Width of the menu, its scroll list and the "+ Group" button.
constexpr float menu_width = 180.0f;
// The list grows with its rows up to this height, then scrolls.
constexpr float rows_max_height = 240.0f;
// All chips share one minimum size, and chip_label cuts names to this width less the button
// padding.
const ImVec2 chip_size{140.0f, 28.0f};
// Chips shown before further groups are only counted in "+N".
constexpr std::size_t chip_count = 2;

// Group colours carry no alpha, so chips are always filled fully opaque.
appearance::Color opaque(model::Rgb color) { return {color.r, color.g, color.b, 255}; }

// The group's name cut with "…" to fit a chip.
std::string chip_label(std::string_view name) {
    // The text width is the chip width less padding on both sides; a 140-point chip with padding p
    // leaves 140 − 2p for the name.
    const float points = motion::text_points(motion::TextStyle::Body);
    const motion::LaidOutText laid =
        motion::lay_out_text(name, points, motion::TextWrap::Truncate, chip_size.x - 2.0f * motion::look::button_padding_x);
    // shown_bytes is how much of the name fits, so the label keeps that prefix and gets "…" only
    // when the layout reports a cut.
    std::string label(name.substr(0, laid.shown_bytes));
    if (laid.ellipsis) label += "…";
    return label;
}

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double chip_luminance(appearance::Color color) {
    // Undoes the sRGB curve per channel: byte 0 gives 0 and 255 gives 1, with a straight segment
    // for values up to 0.04045.
    const auto linear = [](std::uint8_t byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Green weighs most, so pure green is far brighter than pure blue; white gives 1 and black 0.
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

// Lighter over darker luminance, each plus 0.05, so the result runs from 1 for equal colours to 21
// for black on white, whatever the argument order.
double chip_contrast(appearance::Color a, appearance::Color b) {
    const double la = chip_luminance(a);
    const double lb = chip_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void group_chip(AppState& state, motion::MotionContext& motion, const model::WorldGroup& group) {
    motion::MotionButton chip = motion::as_small(motion::motion_button(chip_label(group.name)));
    chip.min_size = chip_size;
    chip.fill = opaque(group.color);
    chip.label.color = chip_label_color(group.color);
    // The group id scopes the chip's id, because two names cut to the same label would otherwise
    // clash.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(group.id)));
    const bool clicked = motion::show(chip, motion, ImGui::GetID("group_chip")).clicked;
    ImGui::PopID();
    if (clicked) {
        // A chip click only switches what is shown; the story is not changed and no undo step is
        // recorded.
        state.open_group = group.id;
        state.library_tab = LibraryTab::Groups;
    }
}

}  // namespace

// Both text colours are measured against the opaque fill and the one with higher contrast wins; a
// tie goes to text_on_accent.
appearance::Color chip_label_color(model::Rgb fill) {
    const appearance::Color chip = opaque(fill);
    const bool dark = chip_contrast(chip, motion::look::text_on_accent) >= chip_contrast(chip, motion::look::text);
    return dark ? motion::look::text_on_accent : motion::look::text;
}

void group_membership_button(AppState& state, const context_ui::MenuPaint& paint, groups::GroupMemberKind kind,
                             std::uint64_t member_id) {
    // The queue lives for this call only: the menu fills it, and it is applied once the row's
    // widgets are done.
    std::vector<GroupMembershipChange> queue;
    ImGui::PushID("group_membership");
    group_membership_menu_body(state, paint, kind, member_id, queue);
    ImGui::PopID();
    apply_membership_changes(state, kind, member_id, queue);
}

void group_membership_menu_body(AppState& state, const context_ui::MenuPaint& paint, groups::GroupMemberKind kind,
                                std::uint64_t member_id, std::vector<GroupMembershipChange>& queue) {
    context_ui::menu_button(paint, "Groups", std::nullopt,
                            [&] { group_membership_menu(state, paint, kind, member_id, queue); });

    // count keeps rising past chip_count so "+N" gives the real rest: with 5 memberships there are
    // 2 chips and "+3".
    std::size_t count = 0;
    for (const model::WorldGroup& group : state.story.groups) {
        if (!groups::group_has_member(group, kind, member_id)) continue;
        if (++count > chip_count) continue;
        ImGui::SameLine();
        // A chip click may open another tab; the loop reads the story only.
        group_chip(state, paint.motion, group);
    }
    if (count > chip_count) {
        ImGui::SameLine();
        ImGui::AlignTextToFramePadding();
        ui::label(fmt::format("+{}", count - chip_count), motion::text_points(motion::TextStyle::Body),
                  motion::look::muted_text);
    }
}

void group_membership_menu(AppState& state, const context_ui::MenuPaint& paint, groups::GroupMemberKind kind,
                           std::uint64_t member_id, std::vector<GroupMembershipChange>& queue) {
    // A zero-height dummy makes the popup at least menu_width wide before the list is sized.
    ImGui::Dummy({menu_width, 0.0f});
    scroll_list(paint.motion, "group_membership_rows", menu_width, rows_max_height,
                [&] { group_membership_rows(state.story.groups, kind, member_id, queue); });
    motion::MotionButton add = motion::motion_button("+ Group");
    add.min_size = {menu_width, 0.0f};
    if (motion::show(add, paint.motion).clicked) {
        // new_group changes the story and opens the new group, and the popup is closed in the same
        // frame.
        new_group(state);
        ImGui::CloseCurrentPopup();
    }
}

void group_membership_rows(std::span<const model::WorldGroup> groups, groups::GroupMemberKind kind,
                           std::uint64_t member_id, std::vector<GroupMembershipChange>& queue) {
    if (groups.empty()) {
        ui::label("No groups yet", motion::text_points(motion::TextStyle::Body), motion::look::muted_text);
        return;
    }
    for (const model::WorldGroup& group : groups) {
        // member is a local copy that member_checkbox flips; the queued value is the new state,
        // while the story stays untouched until the changes are applied.
        bool member = groups::group_has_member(group, kind, member_id);
        if (member_checkbox(group.id, group.name, member)) queue.push_back({group.id, member});
    }
}

void apply_membership_changes(AppState& state, groups::GroupMemberKind kind, std::uint64_t member_id,
                              std::span<const GroupMembershipChange> changes) {
    if (changes.empty()) return;
    // The undo step is taken before any change, so it holds the story as it was before the whole
    // batch.
    history::record_undo_step(state);
    for (const GroupMembershipChange& change : changes) {
        // Groups are found by id rather than position, so a queued change still finds its group if
        // the list order changed.
        const auto group = std::ranges::find(state.story.groups, change.group_id, &model::WorldGroup::id);
        if (group != state.story.groups.end()) groups::set_group_member(*group, kind, member_id, change.member);
    }
    // Both are set once per batch, even when every change was skipped because its group is gone.
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::groups_ui
