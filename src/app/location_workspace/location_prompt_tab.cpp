/*
 * Builds the Prompt tab: an angle picker, a multiline instructions field that edits the working
 * location directly, and a muted, wrapped preview of the prompt assembled by
 * locations::location_prompt from the story, the location and the angle. The preview is built from
 * the working copy in the same frame, so it already reflects this frame's edits to the
 * instructions and the angle. It sits in its own child that fills the space left below.
 */
#include "app/location_workspace/location_form.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/app_state.hpp"
#include "app/motion/look.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "locations/location_prompt.hpp"

namespace app::location_workspace {

namespace {

constexpr float prompt_section_gap = 8.0f;
constexpr float angle_combo_width = 180.0f;
constexpr float angle_field_width = 250.0f;
constexpr float instructions_share = 0.35f;
constexpr float min_instructions_height = 60.0f;
constexpr float max_instructions_height = 150.0f;

}  // namespace

void location_prompt_tab(const AppState& state, ImVec2 available, model::BackgroundLocation& working,
                         LocationViewState& view) {
    location_angle_picker(view.location_angle);
    ui::space(prompt_section_gap);
    // The field takes 35% of the available height, kept between 60 and 150 points: 300 tall gives
    // 105, 100 gives 60 and 600 gives 150.
    const float height =
        std::clamp(instructions_share * available.y, min_instructions_height, max_instructions_height);
    ui::text_field("location_instructions", working.profile.prompt,
                   {.hint = "Location instructions", .height = height, .multiline = true,
                    .max_chars = max_location_text_chars});
    ui::space(prompt_section_gap);
    // Scopes the child's id to this location; the PopID after EndChild pairs with this push.
    panels::push_record_id(working.id);
    // A zero size fills all the room left in the tab.
    ImGui::BeginChild("location_prompt", {0.0f, 0.0f}, false);
    location_prompt_preview(state.story, working, view.location_angle);
    ImGui::EndChild();
    ImGui::PopID();
}

void location_angle_picker(std::string& location_angle) {
    // An empty angle shows a placeholder in the closed combo; otherwise the combo shows the
    // current text, which may be a custom text typed in the field beside it.
    const char* closed = location_angle.empty() ? "Choose angle" : location_angle.c_str();
    ImGui::SetNextItemWidth(angle_combo_width);
    if (ImGui::BeginCombo("##location_angle", closed)) {
        location_angle_options(location_angle);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    // The combo and this field share one string, so picking a preset overwrites custom text and
    // typing replaces the preset.
    ui::text_field("location_angle_text", location_angle,
                   {.hint = "Custom angle", .width = angle_field_width, .max_chars = max_location_angle_chars});
}

void location_angle_options(std::string& location_angle) {
    for (const std::string_view angle : location_angles) {
        const std::string label(angle);
        // Picking the current angle again leaves the string untouched. The label is copied into a
        // std::string because Selectable needs a null-terminated string, which a string_view need
        // not provide.
        if (ImGui::Selectable(label.c_str(), angle == location_angle) && angle != location_angle) {
            location_angle = label;
        }
    }
}

void location_prompt_preview(const model::Story& story, const model::BackgroundLocation& location,
                             std::string_view location_angle) {
    const std::string prompt = locations::location_prompt(story, location, location_angle);
    ImGui::PushStyleColor(ImGuiCol_Text, appearance::to_imgui_color(motion::look::muted_text));
    // A wrap position of 0 wraps at the right edge of the window.
    ImGui::PushTextWrapPos(0.0f);
    // The begin and end form prints the text as is, with no need for a terminator and no format
    // parsing, so a % in the prompt shows unchanged.
    ImGui::TextUnformatted(prompt.data(), prompt.data() + prompt.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

}  // namespace app::location_workspace
