/*
 * Draws the labelled brush-size and tolerance drag fields at fixed widths; both clamp to their
 * ranges on every edit, typed input included.
 */
#include "app/lasso_ui/selection_drags.hpp"

#include <imgui.h>

namespace app::lasso_ui {

namespace {

constexpr float drag_width = 64.0f;
constexpr float tolerance_width = 56.0f;
// At 0.25 per point, four points of mouse movement change the tolerance by one, so the whole
// 0..255 range takes about 1020 points.
constexpr float points_per_step = 0.25f;

}  // namespace

void brush_size_drag(float& size) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Size");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(drag_width);
    ImGui::DragFloat("##brush_size", &size, 1.0f, 1.0f, 256.0f, "%.0f px", ImGuiSliderFlags_AlwaysClamp);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Selection brush diameter on screen; click or drag. Shift adds, Alt removes.");
    }
}

void tolerance_drag(const char* id, std::uint8_t& tolerance) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Tolerance");
    ImGui::SameLine();
    constexpr std::uint8_t lowest = 0;
    constexpr std::uint8_t highest = 255;
    ImGui::SetNextItemWidth(tolerance_width);
    ImGui::DragScalar(id, ImGuiDataType_U8, &tolerance, points_per_step, &lowest, &highest, "%d",
                      ImGuiSliderFlags_AlwaysClamp);
}

}  // namespace app::lasso_ui
