/*
 * Draws the selection tools' options row left to right with a tighter horizontal spacing: Smart
 * Lasso brush and tolerance, the edge pattern and width bound to state.lasso_edge, the Edge… menu,
 * the Crop button, the Lasso stabilizer and a spinner while a selection job runs. Every control
 * edits AppState in place; nothing here writes the edge into a layer's clip.
 */
#include "app/lasso_ui/selection_options.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/lasso_ui/crop_to_selection.hpp"
#include "app/lasso_ui/current_selection.hpp"
#include "app/lasso_ui/edge_controls.hpp"
#include "app/lasso_ui/edge_menu.hpp"
#include "app/lasso_ui/selection_drags.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/spinner.hpp"

namespace app::lasso_ui {

namespace {

constexpr float item_spacing = 7.0f;
constexpr float pattern_width = 76.0f;
constexpr float edge_width_width = 64.0f;
constexpr float stabilizer_width = 65.0f;
// A quarter per point dragged, as for tolerance; the field clamps to 0..512 px.
constexpr float edge_width_drag_speed = 0.25f;

void pattern_combo(model::EdgePattern& pattern) {
    ImGui::SetNextItemWidth(pattern_width);
    if (!ImGui::BeginCombo("##lasso_pattern", pattern_label(pattern))) return;
    pattern_items(pattern);
    ImGui::EndCombo();
}

void edge_width(std::uint16_t& width) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Edge width");
    ImGui::SameLine();
    constexpr std::uint16_t narrowest = 0;
    constexpr std::uint16_t widest = 512;
    ImGui::SetNextItemWidth(edge_width_width);
    ImGui::DragScalar("##edge_width", ImGuiDataType_U16, &width, edge_width_drag_speed, &narrowest, &widest, "%d px",
                      ImGuiSliderFlags_AlwaysClamp);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Edge width in original image pixels");
}

void crop_button(AppState& state, motion::MotionContext& motion) {
    const bool applies = current_selection(state) != nullptr;
    if (motion::add_enabled_button(motion, applies, motion::motion_button("Crop")).clicked) {
        crop_to_selection(state);
    }
    // AllowWhenDisabled keeps the tooltip while no selection applies and the button is disabled.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("Apply this selection as a non-destructive crop");
    }
}

}  // namespace

void selection_options(AppState& state, const std::optional<model::Layer>& edge_layer, platform::GuiContext& gui,
                       const context_ui::MenuPaint& paint) {
    // Every path through the function reaches the PopStyleVar at its end, keeping ImGui's style
    // stack balanced.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {item_spacing, ImGui::GetStyle().ItemSpacing.y});
    if (state.active_tool == canvas::CanvasTool::SmartLasso) {
        brush_size_drag(state.smart_lasso_size);
        ImGui::SameLine();
        tolerance_drag("##selection_tolerance", state.selection_tolerance);
        ImGui::SameLine();
    }
    pattern_combo(state.lasso_edge.pattern);
    ImGui::SameLine();
    edge_width(state.lasso_edge.width);
    ImGui::SameLine();
    // edge_menu is passed as a lambda capturing state, edge_layer and gui by reference.
    const motion::Response edge = context_ui::menu_button(paint, "Edge…", std::nullopt,
                                                          [&] { edge_menu(state, edge_layer, gui, paint.motion); });
    if (edge.hovered) ImGui::SetTooltip("Contour, dot scale and edge background");
    ImGui::SameLine();
    crop_button(state, paint.motion);
    if (state.active_tool == canvas::CanvasTool::Lasso) {
        ImGui::SameLine();
        ImGui::SetNextItemWidth(stabilizer_width);
        // The empty format hides the value; 0..4 is clamped even for typed input.
        ImGui::SliderFloat("Stabilizer", &state.stabilizer, 0.0f, 4.0f, "", ImGuiSliderFlags_AlwaysClamp);
    }
    if (state.running_selection) {
        ImGui::SameLine();
        ui::spinner(paint.motion, ui::default_spinner_size, motion::look::text);
    }
    ImGui::PopStyleVar();
}

}  // namespace app::lasso_ui
