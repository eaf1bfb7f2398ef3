/*
 * Draws the numeric transform of a non-text layer as a two-column table of drag fields, each row a
 * label followed by its value.
 */
#include "app/lettering_ui/position_and_size.hpp"

#include <imgui.h>

#include <variant>

#include "app/ui/text_labels.hpp"

namespace app::lettering_ui {

namespace {

constexpr float drag_speed = 2.0f;
constexpr float max_width = 16'384.0f;
constexpr float max_height = 200'000.0f;

}  // namespace

bool drag_row(const char* label, float& value, float min, float max) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ui::label(label);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1.0f);
    // Pushing the label as an ID lets every row use the same "##value" widget label.
    ImGui::PushID(label);
    // Equal limits mean no range in ImGui, so AlwaysClamp is set only for a real range, which also
    // keeps typed values inside it.
    const bool changed = ImGui::DragFloat("##value", &value, drag_speed, min, max, "%.0f",
                                          min < max ? ImGuiSliderFlags_AlwaysClamp : ImGuiSliderFlags_None);
    ImGui::PopID();
    return changed;
}

void transform_fields(model::Layer& layer) {
    drag_row("X", layer.x, 0.0f, 0.0f);
    drag_row("Y", layer.y, 0.0f, 0.0f);
    // A stroke shows only its origin; its size fields are left out.
    if (std::holds_alternative<model::Stroke>(layer.kind)) return;
    drag_row("Width", layer.width, 1.0f, max_width);
    drag_row("Height", layer.height, 1.0f, max_height);
}

void position_and_size(model::Layer& layer) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {6.0f, 4.0f});  // half of 12 x 8 on each side
    if (ImGui::BeginTable("transform", 2, ImGuiTableFlags_SizingStretchProp)) {
        transform_fields(layer);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

}  // namespace app::lettering_ui
