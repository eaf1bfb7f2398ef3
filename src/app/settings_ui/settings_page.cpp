/*
 * Draws the settings page each frame: a header with Done, a row of category tabs with Reset, then
 * the chosen category's section. The chosen tab is read from ui_memory before the tabs are drawn
 * and stored back after them, so it persists between frames. The preferences are copied before the
 * tabs and compared with the result at the end, so a Reset or any control change made in the frame
 * is clamped and then applied once.
 */
#include "app/settings_ui/settings_page.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/appearance/settings_json.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/section_tab.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/text_labels.hpp"

namespace app::settings_ui {

namespace {

constexpr float max_page_width = 1040.0f;
constexpr float card_margin = 18.0f;
constexpr float card_height = 304.0f;
constexpr float card_corner_radius = 12.0f;
constexpr appearance::Color card_fill{26, 28, 30, 128};

const ui_memory::Key category_key = ui_memory::key("settings_category");

// Width a button needs for its label: the laid-out text plus padding on both sides, used to
// right-align Done and Reset.
float button_width(std::string_view label) {
    return motion::lay_out_text(label, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend, 0.0f)
               .size.x +
           2.0f * motion::look::button_padding_x;
}

SettingsCategory stored_category(const ui_memory::UiMemory& memory) {
    const SettingsCategory* stored = ui_memory::find<SettingsCategory>(memory, category_key);
    // With nothing stored yet, the page opens on Appearance.
    return stored ? *stored : SettingsCategory::Appearance;
}

}  // namespace

void settings_header(AppState& state, motion::MotionContext& context, float width) {
    const float left = ImGui::GetCursorPosX();
    ui::heading("Settings");
    ImGui::SameLine();
    // Places Done so its right edge meets the page width, measured from the heading's left.
    ImGui::SetCursorPosX(left + width - button_width("Done"));
    if (motion::show(motion::motion_button("Done"), context).clicked) state.settings_open = false;
}

void reset_section_button(AppState& state, motion::MotionContext& context, SettingsCategory category, float right) {
    ImGui::SameLine();
    // right is the row's right end, so Reset ends there.
    ImGui::SetCursorPosX(right - button_width("Reset"));
    if (motion::show(motion::motion_button("Reset"), context).clicked) reset_section(state.preferences, category);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Reset this section");
}

void category_list(AppState& state, motion::MotionContext& context, SettingsCategory& category, float width) {
    const float left = ImGui::GetCursorPosX();
    if (motion::section_tab(context, "Appearance", category == SettingsCategory::Appearance).clicked) {
        category = SettingsCategory::Appearance;
    }
    ImGui::SameLine();
    if (motion::section_tab(context, "Canvas", category == SettingsCategory::Canvas).clicked) {
        category = SettingsCategory::Canvas;
    }
    reset_section_button(state, context, category, left + width);
}

void controls_card(const char* id, float width, const std::function<void()>& body) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, appearance::to_imgui_color(card_fill));
    ImGui::PushStyleColor(ImGuiCol_Text, appearance::to_imgui_color(motion::look::text));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, appearance::to_imgui_color(motion::look::muted_text));
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, card_corner_radius);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {card_margin, card_margin});
    ImGui::BeginChild(id, {width, card_height}, false, ImGuiWindowFlags_AlwaysUseWindowPadding);
    body();
    ImGui::EndChild();
    // Three variables and three colours were pushed, so these counts must change with any push
    // added above.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(3);
}

void settings_page(AppState& state, platform::GuiContext& gui) {
    motion::MotionContext context = ui::frame_motion(state, gui);
    // The content is never wider than 1040, even in a wide window.
    const float width = std::min(ImGui::GetContentRegionAvail().x, max_page_width);

    settings_header(state, context, width);
    ui::space(16.0f);

    // The copy is taken before category_list because its Reset button may change the preferences.
    const appearance::Preferences before = state.preferences;
    SettingsCategory category = stored_category(state.ui_memory);
    category_list(state, context, category, width);
    // Stored after the tabs, so a click made this frame is kept.
    ui_memory::store(state.ui_memory, category_key, category);
    ui::space(18.0f);

    switch (category) {
        case SettingsCategory::Appearance: appearance_section(state, context, width); break;
        case SettingsCategory::Canvas: canvas_section(state, width); break;
    }

    // Clamped before the comparison, so an out-of-range value never reaches apply_settings_change.
    state.preferences = appearance::clamp_preferences(state.preferences);
    apply_settings_change(state, before);
}

}  // namespace app::settings_ui
