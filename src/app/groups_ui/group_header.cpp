/*
 * Draws the header of an opened group and its "•••" menu. Every control acts on the GroupEdit
 * working copy, and commit_group_edit stores the result at the end of the frame. The back button
 * clears state.open_group. The colour picker and name field edit the working colour and name. The
 * menu copies a prompt to the clipboard or sets delete_requested.
 */
#include "app/groups_ui/group_header.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/prompt_text.hpp"
#include "groups/validate_groups.hpp"

namespace app::groups_ui {

namespace {

constexpr float group_name_points = 22.0f;
constexpr float name_room = 180.0f;
constexpr float min_name_width = 150.0f;
constexpr float max_name_width = 430.0f;
constexpr std::string_view menu_label = "•••";

void colour_button(model::Rgb& color) {
    float rgb[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
    // The colour is rewritten only on a change, so an untouched picker never shifts the stored
    // bytes through float rounding.
    if (!ImGui::ColorEdit3("##group_color", rgb, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel)) return;
    // Rounds to the nearest byte, so 0.5 becomes 128 (0.5 * 255 + 0.5 = 128), and values outside
    // 0..1 are clamped first.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    color = {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
}

void name_field(std::string& name) {
    // The field gives way to the menu button in a narrow window.
    const float width =
        std::min(std::clamp(ImGui::GetContentRegionAvail().x - name_room, min_name_width, max_name_width),
                 ui::room_before(context_ui::menu_button_size(menu_label).x));
    ImGui::PushFont(fonts::ui_font(group_name_points));
    // A blank name is never stored; the stored one shows again once the
    // author leaves the field, never while they are still typing in it.
    ui::text_field("group_name", name,
                   {.hint = {},
                    .width = std::max(width, 1.0f),
                    .max_chars = max_group_name_chars,
                    .max_bytes = groups::max_group_name_bytes});
    ImGui::PopFont();
}

}  // namespace

void group_header(AppState& state, const context_ui::MenuPaint& paint, GroupEdit& edit) {
    if (motion::show(motion::motion_button("‹ Groups"), paint.motion).clicked) state.open_group.reset();
    ImGui::SameLine();
    colour_button(edit.working.color);
    ImGui::SameLine();
    name_field(edit.working.name);
    ImGui::SameLine();
    context_ui::menu_button(paint, menu_label, std::nullopt, [&] { group_menu(state, paint, edit); });
}

void group_menu(const AppState& state, const context_ui::MenuPaint& paint, GroupEdit& edit) {
    if (context_ui::menu_item(paint.motion, "Copy prompt").clicked) {
        // The prompt is the name, a newline and the description, passed through the story's visual
        // style.
        const std::string prompt = fmt::format("{}\n{}", edit.working.name, edit.working.description);
        ImGui::SetClipboardText(characters::with_visual_style(state.story.visual_style, prompt).c_str());
    }
    if (context_ui::menu_item(paint.motion, "Delete group").clicked) edit.delete_requested = true;
}

}  // namespace app::groups_ui
