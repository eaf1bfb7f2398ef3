/*
 * Draws the Undo, Redo and Use buttons at the right of the preview header and turns a click into a
 * ToolbarRequest. run_toolbar_request carries that out later: it undoes, redoes, or switches to
 * the Chapters tab with the Bubble tool and the preset selected. Keeping the two apart lets the
 * header finish drawing before the state changes.
 */
#include "app/bubble_presets_ui/preview_toolbar.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/history/history.hpp"
#include "app/motion/motion_button.hpp"

namespace app::bubble_presets_ui {

namespace {

std::string use_hover(const AppState& state) {
    const auto& chapters = state.story.chapters;
    // Without a valid active chapter the hover text names no chapter.
    if (state.active_chapter >= chapters.size()) return "Place in chapter";
    return fmt::format("Place in {}", chapters[state.active_chapter].name);
}

// A framed button with a button label has the size of a menu button.
float button_width(const char* label) { return context_ui::menu_button_size(label).x; }

}  // namespace

ToolbarRequest preview_toolbar(const AppState& state, motion::MotionContext& motion) {
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // The row's width is summed first so the buttons can be right-aligned: SameLine starts them at
    // the region's right edge minus that width, but never left of where the cursor already is.
    const float width = button_width("Undo") + gap + button_width("Redo") + gap + button_width("Use");
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - width, ImGui::GetCursorPosX()));

    ToolbarRequest request = ToolbarRequest::None;
    // Undo and Redo stay drawn but disabled while their stack is empty; AllowWhenDisabled keeps
    // their tooltips showing.
    if (motion::add_enabled_button(motion, !state.undo.empty(), motion::motion_button("Undo")).clicked) {
        request = ToolbarRequest::Undo;
    }
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", "Undo");
    ImGui::SameLine();
    if (motion::add_enabled_button(motion, !state.redo.empty(), motion::motion_button("Redo")).clicked) {
        request = ToolbarRequest::Redo;
    }
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", "Redo");
    ImGui::SameLine();
    if (motion::primary_button(motion, "Use").clicked) request = ToolbarRequest::Use;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", use_hover(state).c_str());
    return request;
}

void use_preset(AppState& state, const model::BubblePreset& preset) {
    state.selected_preset = preset.id;
    state.library_tab = LibraryTab::Chapters;
    state.selected_layer.reset();
    state.active_tool = canvas::CanvasTool::Bubble;
    state.status = preset.name;
}

void run_toolbar_request(AppState& state, ToolbarRequest request, const model::BubblePreset& preset) {
    switch (request) {
        case ToolbarRequest::None: break;
        case ToolbarRequest::Use: use_preset(state, preset); break;
        case ToolbarRequest::Undo: history::undo(state); break;
        case ToolbarRequest::Redo: history::redo(state); break;
    }
}

}  // namespace app::bubble_presets_ui
