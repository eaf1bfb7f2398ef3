/*
 * Draws one open location and commits its edits. The stored location is copied into a working
 * value that every widget of the frame edits. At the end the copy is written back only if it
 * differs, the view state is stored again, and the deferred requests run. View state such as the
 * tab, the angle and the selection comes from UI memory and goes back there each frame, so it
 * survives between frames without being part of the story.
 */
#include "app/location_workspace/location_view.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/groups_ui/group_membership.hpp"
#include "app/history/history.hpp"
#include "app/import_images/import_files.hpp"
#include "app/location_workspace/location_form.hpp"
#include "app/location_workspace/location_header.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/section_tab.hpp"
#include "app/panels/library_panel.hpp"
#include "app/ui/text_labels.hpp"
#include "model/copies.hpp"

namespace app::location_workspace {

namespace {

constexpr float location_view_name_points = 22.0f;
constexpr float location_view_section_gap = 12.0f;
constexpr float form_margin = 12.0f;
constexpr float form_radius = 10.0f;
constexpr appearance::Color form_fill{41, 43, 47, 255};

// The framed area below the tabs, holding the open tab's form.
void form_frame(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                model::BackgroundLocation& working, LocationViewState& view, LocationRequests& requests) {
    // Padding, rounding and fill are read when the child opens, so they are popped right after
    // BeginChild and do not reach the form's own widgets.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {form_margin, form_margin});
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, form_radius);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, appearance::to_imgui_color(form_fill));
    // No scrollbar or wheel scrolling on the frame: the form gets the exact remaining region, and
    // its inner children scroll on their own.
    ImGui::BeginChild(
        "location_form", {0.0f, 0.0f}, false,
        ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    location_form(state, gui, paint, ImGui::GetContentRegionAvail(), working, view, requests);
    ImGui::EndChild();
}

// The requests arrive by value and are moved in, since each one is used once.
void carry_out(AppState& state, std::uint64_t location_id, LocationRequests requests) {
    if (requests.copy_prompt) {
        ImGui::SetClipboardText(requests.copy_prompt->c_str());
        state.status = "Location prompt copied";
    }
    if (requests.place) {
        // After placing the image, the library panel switches to its Chapters tab.
        place_asset_image(state, *requests.place, std::nullopt);
        panels::open_library_tab(state, LibraryTab::Chapters);
    }
    if (requests.import_images) {
        state.open_location = location_id;
        import_images::import_images_dialog(state);
    }
}

}  // namespace

void location_view(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   std::uint64_t location_id) {
    const auto& locations = state.story.locations;
    const auto found = std::ranges::find(locations, location_id, &model::BackgroundLocation::id);
    // An unknown id draws nothing and stores no view state.
    if (found == locations.end()) return;
    // working receives the frame's edits; unedited is the baseline that commit_location compares
    // against.
    model::BackgroundLocation working = *found;
    const model::BackgroundLocation unedited = working;
    // The loaded state is a copy; changes made this frame reach UI memory only through
    // store_location_view below.
    LocationViewState view = load_location_view(state, location_id);
    LocationRequests requests;

    location_back_row(state, paint, working, view, requests);
    ui::space(location_view_section_gap);
    location_tab_row(paint.motion, view);
    ui::space(location_view_section_gap);
    groups_ui::group_membership_button(state, paint, groups::GroupMemberKind::Location, location_id);
    ui::space(location_view_section_gap);
    form_frame(state, gui, paint, working, view, requests);

    // The commit runs after every widget has edited the working copy, and carry_out runs last, so
    // the requests act on a story that already holds the edit.
    commit_location(state, working, unedited);
    store_location_view(state, location_id, std::move(view));
    carry_out(state, location_id, std::move(requests));
}

void location_back_row(AppState& state, const context_ui::MenuPaint& paint, const model::BackgroundLocation& location,
                       const LocationViewState& view, LocationRequests& requests) {
    if (motion::show(motion::motion_button("‹ Locations"), paint.motion).clicked) {
        // Leaving the view also clears the asset selection.
        state.open_location.reset();
        state.selected_asset.reset();
    }
    ImGui::SameLine();
    // The name gives way, so that the actions always show.
    ui::one_line_label(location.name, location_view_name_points, motion::look::text,
                       ui::room_before(location_header_width()));
    ImGui::SameLine();
    location_header(state, paint, location, view.location_angle, requests);
}

void location_tab_row(motion::MotionContext& motion, LocationViewState& view) {
    // The array's order is the order of the tabs on screen, from left to right.
    constexpr std::pair<LocationTab, const char*> tabs[] = {
        {LocationTab::References, "References"}, {LocationTab::Details, "Details"}, {LocationTab::Prompt, "Prompt"}};
    bool first = true;
    for (const auto& [tab, label] : tabs) {
        // SameLine goes between tabs and never before the first, keeping all three on one row.
        if (!first) ImGui::SameLine();
        first = false;
        if (motion::section_tab(motion, label, view.tab == tab).clicked) view.tab = tab;
    }
}

bool commit_location(AppState& state, const model::BackgroundLocation& working,
                     const model::BackgroundLocation& unedited) {
    // An unchanged frame records no undo step and leaves dirty untouched.
    if (!model::locations_differ(working, unedited)) return false;
    auto& locations = state.story.locations;
    const auto stored = std::ranges::find(locations, working.id, &model::BackgroundLocation::id);
    // If the id is no longer in the story, nothing is written and the result is false.
    if (stored == locations.end()) return false;
    // The undo step is recorded before the assignment, so it captures the story as it was before
    // this frame's edit.
    history::record_undo_step(state);
    *stored = working;
    state.dirty = true;
    // edit_generation goes up by one for each committed frame.
    ++state.edit_generation;
    return true;
}

}  // namespace app::location_workspace
