/*
 * The Details tab of a location: a column of buttons, one per profile text, beside an editor for
 * the chosen text. Each field is a label paired with a member pointer into LocationProfile. The
 * chosen field's index lives in the view state, and location_details_row clamps it before using
 * it.
 */
#include "app/location_workspace/location_form.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "app/motion/motion_button.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_field.hpp"

namespace app::location_workspace {

namespace {

const ImVec2 field_button_size{145.0f, 34.0f};
constexpr float min_text_height = 60.0f;

// The order of this table sets the order of the buttons, and the stored index refers to it.
constexpr std::array<LocationDetailField, 6> detail_fields{{
    {"Description", &model::LocationProfile::description},
    {"Atmosphere", &model::LocationProfile::atmosphere},
    {"Lighting", &model::LocationProfile::lighting},
    {"Keep consistent", &model::LocationProfile::consistency},
    {"Notes", &model::LocationProfile::notes},
    {"Avoid", &model::LocationProfile::avoid},
}};

}  // namespace

std::span<const LocationDetailField> location_detail_fields() { return detail_fields; }

void location_details_row(motion::MotionContext& motion, ImVec2 available, model::BackgroundLocation& working,
                          LocationViewState& view) {
    // An out-of-range index, for example 9, becomes the last field (5), so the table lookup stays
    // in bounds.
    view.details_field = std::min<std::uint64_t>(view.details_field, detail_fields.size() - 1);
    location_field_selector(motion, view.details_field);
    ImGui::SameLine();
    const LocationDetailField& field = detail_fields[view.details_field];
    // Both ids scope the text field, so each location and each field keeps its own edit state; the
    // two PopIDs undo them.
    panels::push_record_id(working.id);
    panels::push_record_id(view.details_field);
    ImGui::BeginChild("location_detail", {0.0f, available.y}, false);
    const ImVec2 inner = ImGui::GetContentRegionAvail();
    // The editor is at least 60 points tall, even when the child window is shorter.
    location_text_field(working.profile.*field.text, field.label, {inner.x, std::max(inner.y, min_text_height)});
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
}

void location_field_selector(motion::MotionContext& motion, std::uint64_t& details_field) {
    ImGui::BeginGroup();
    for (std::uint64_t index = 0; index < detail_fields.size(); ++index) {
        motion::MotionButton button = motion::motion_button(detail_fields[index].label);
        button.min_size = field_button_size;
        button.selected = index == details_field;
        // `selected` was set before the click, so the highlight moves to the clicked button on the
        // next frame.
        if (motion::show(button, motion).clicked) details_field = index;
    }
    ImGui::EndGroup();
}

void location_text_field(std::string& text, const char* hint, ImVec2 size) {
    ui::text_field("location_text", text,
                   {.hint = hint, .width = size.x, .height = size.y, .multiline = true,
                    .max_chars = max_location_text_chars});
}

}  // namespace app::location_workspace
