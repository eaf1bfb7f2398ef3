/*
 * Draws the members tab of an opened group as two equal columns. The left lists every Character
 * asset and the right every location in the story. Each row has a checkbox that toggles membership
 * in the GroupEdit working copy, and a "↗" button that selects the member and switches the library
 * tab. Membership changes stay in the working copy until commit_group_edit, while the open buttons
 * write straight into AppState.
 */
#include "app/groups_ui/group_members_tab.hpp"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "app/app_state.hpp"
#include "app/groups_ui/member_checkbox.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/centre_line.hpp"
#include "app/ui/text_labels.hpp"

namespace app::groups_ui {

namespace {

constexpr float column_heading_points = 16.0f;

constexpr std::string_view open_label = "↗";

// The size of "↗" in body text. group_member_row uses it to reserve room for the button and to
// centre it.
motion::LaidOutText open_label_text() {
    return motion::lay_out_text(open_label, motion::text_points(motion::TextStyle::Body), motion::TextWrap::Extend,
                                0.0f);
}

bool small_open_button(motion::MotionContext& motion, std::string_view hover) {
    const bool clicked = motion::small_button(motion, open_label).clicked;
    // The view need not end in a null character, so its length is passed through "%.*s".
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%.*s", static_cast<int>(hover.size()), hover.data());
    return clicked;
}

void member_column(std::string_view heading, std::string_view id, const std::function<void()>& rows) {
    ImGui::BeginGroup();
    ui::label(heading, column_heading_points);
    // The begin and end form of GetID hashes the view without needing a null terminator.
    ImGui::BeginChild(ImGui::GetID(id.data(), id.data() + id.size()), {ImGui::GetContentRegionAvail().x, 0.0f},
                      false);
    rows();
    ImGui::EndChild();
    ImGui::EndGroup();
}

}  // namespace

void open_character_button(AppState& state, motion::MotionContext& motion, std::uint64_t asset_id) {
    if (!small_open_button(motion, "Open character")) return;
    state.selected_asset = asset_id;
    state.library_tab = LibraryTab::Characters;
}

void open_location_button(AppState& state, motion::MotionContext& motion, std::uint64_t location_id) {
    if (!small_open_button(motion, "Open location")) return;
    state.open_location = location_id;
    state.library_tab = LibraryTab::Locations;
}

void open_member_button(AppState& state, motion::MotionContext& motion, groups::GroupMemberKind kind,
                        std::uint64_t member_id) {
    // Any kind other than Character is treated as a location.
    if (kind == groups::GroupMemberKind::Character) open_character_button(state, motion, member_id);
    else open_location_button(state, motion, member_id);
}

void group_member_row(AppState& state, motion::MotionContext& motion, model::WorldGroup& working,
                      groups::GroupMemberKind kind, std::uint64_t member_id, std::string_view name) {
    // The "↗" keeps its place at the name's end and sits on the checkbox's centre line.
    const ImVec2 open_size = open_label_text().size;
    // The button's full width, handed to member_checkbox so the row keeps room for it.
    const float open_width = open_size.x + 2.0f * motion::look::button_padding_x;
    const float top = ImGui::GetCursorPosY();
    // Membership is read from the working copy every frame, so an unticked box reflects edits not
    // yet stored.
    bool member = groups::group_has_member(working, kind, member_id);
    if (member_checkbox(member_id, name, member, open_width)) {
        groups::set_group_member(working, kind, member_id, member);
    }
    ImGui::SameLine();
    // Moves the cursor so the button text is centred on the line of the checkbox's frame height,
    // measured from the row's top.
    ui::centre_on(top, ImGui::GetFrameHeight(), open_size.y);
    // Every row's button has the same label, so the member id keeps each button's identity
    // distinct.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(member_id)));
    open_member_button(state, motion, kind, member_id);
    ImGui::PopID();
}

void group_members_tab(AppState& state, motion::MotionContext& motion, GroupEdit& edit) {
    // The rows read the story while a "↗" may switch tabs: nothing here changes the lists walked.
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // Each column takes half of the width left after one item gap, and is never less than 1 point.
    const float column = std::max((ImGui::GetContentRegionAvail().x - gap) * 0.5f, 1.0f);
    ImGui::BeginChild("group_members_left", {column, 0.0f}, false);
    member_column("Characters", "group_characters", [&] {
        for (const model::Asset& asset : state.story.assets) {
            if (asset.kind != model::AssetKind::Character) continue;
            group_member_row(state, motion, edit.working, groups::GroupMemberKind::Character, asset.id, asset.name);
        }
    });
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("group_members_right", {column, 0.0f}, false);
    member_column("Locations", "group_locations", [&] {
        for (const model::BackgroundLocation& location : state.story.locations) {
            group_member_row(state, motion, edit.working, groups::GroupMemberKind::Location, location.id,
                             location.name);
        }
    });
    ImGui::EndChild();
}

}  // namespace app::groups_ui
