#include "app/canvas/tool_shelf.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/reader_ui/open_reader.hpp"
#include "app/snippet_ui/begin_snippet.hpp"
#include "app/ui/text_labels.hpp"

namespace app::canvas {

namespace {

struct EffectEntry {
    const char* label;
    CanvasTool tool;
};

constexpr std::array<EffectEntry, 3> effect_entries{{
    {"Glint", CanvasTool::Glint},
    {"Wind", CanvasTool::Wind},
    {"Motion Blur", CanvasTool::MotionBlur},
}};

float view_height(const AppState& state) {
    return state.canvas_view_rect.is_empty() ? ImGui::GetIO().DisplaySize.y : state.canvas_view_rect.height();
}

void snap_toggle(AppState& state, motion::MotionContext& motion) {
    motion::MotionButton button = motion::motion_button("Snap");
    button.selected = state.snap_settings.snap_enabled;
    button.label.color = state.snap_settings.snap_enabled ? motion::look::accent : motion::look::muted_text;
    const motion::Response response = motion::show(button, motion);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Snap · S\nHold Alt to move freely");
    if (response.clicked) {
        state.snap_settings.snap_enabled = !state.snap_settings.snap_enabled;
        state.snap_guides.clear();
    }
}

void snap_settings_button(AppState& state, const context_ui::MenuPaint& paint) {
    const motion::Response response =
        context_ui::menu_button(paint, "  ", std::nullopt, [&] { snap_settings_menu(state.snap_settings); });
    if (response.visible) {
        ImRect icon = response.rect;
        icon.Expand(-5.0f);
        icons::paint_icon(*ImGui::GetWindowDrawList(), icon, icons::Icon::ChevronDown, motion::look::text);
    }
    if (response.hovered) ImGui::SetTooltip("Snap settings");
}

}  // namespace

const char* effects_label(CanvasTool tool) {
    switch (tool) {
        case CanvasTool::MotionBlur: return "Blur";
        case CanvasTool::Glint: return "Glint";
        case CanvasTool::Wind: return "Wind";
        default: return "Effects";
    }
}

void effects_menu(AppState& state) {
    for (const EffectEntry& entry : effect_entries) {
        if (ImGui::Selectable(entry.label, state.active_tool == entry.tool)) state.active_tool = entry.tool;
    }
}

void snap_settings_menu(geometry::SnapSettings& settings) {
    ImGui::Checkbox("Canvas", &settings.snap_canvas);
    ImGui::Checkbox("Objects", &settings.snap_objects);
    ImGui::Checkbox("Equal spacing", &settings.snap_spacing);
    ui::separator();
    ImGui::SliderFloat("Strength", &settings.snap_threshold_px, 3.0f, 16.0f, "%.0f", ImGuiSliderFlags_AlwaysClamp);
}

void snips_menu(AppState& state, motion::MotionContext& motion) {
    if (motion::show(motion::motion_button("Background snippet"), motion).clicked) {
        snippet_ui::begin_snippet(state, view_height(state), snippet_ui::SnippetKind::Background);
        ImGui::CloseCurrentPopup();
    }
    if (motion::show(motion::motion_button("Character snippet"), motion).clicked) {
        snippet_ui::begin_snippet(state, view_height(state), snippet_ui::SnippetKind::Character);
        ImGui::CloseCurrentPopup();
    }
}

void tool_shelf(AppState& state, const context_ui::MenuPaint& paint) {
    snap_toggle(state, paint.motion);
    ImGui::SameLine();
    snap_settings_button(state, paint);
    ImGui::SameLine();
    ImGui::Checkbox("Script", &state.script_column_shown);
    ImGui::SameLine();
    // In the shelf's text colour, as the menu buttons beside it: the button's
    // own grey reads as disabled there.
    motion::MotionButton read = motion::motion_button("Read");
    read.label.color = motion::look::text;
    if (motion::show(read, paint.motion).clicked) reader_ui::open_reader(state);
    ImGui::SameLine();
    context_ui::menu_button(paint, "Snips", std::nullopt, [&] { snips_menu(state, paint.motion); });
    ImGui::SameLine();
    context_ui::menu_button(paint, effects_label(state.active_tool), std::nullopt, [&] { effects_menu(state); });
}

}  // namespace app::canvas
