/*
 * Draws the preset inspector's "Shape" combo and applies a pick to the preset in place.
 * shape_combo takes its closed text from shape_choice_text and its open list from
 * shape_combo_items, and every click goes through choose_shape, the only function here that writes
 * bubble, shape and modern_layout.
 */
#include "app/bubble_presets_ui/shape_combo.hpp"

#include <imgui.h>

#include <string>

#include "app/ui/text_labels.hpp"
#include "model/enum_names.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr const char* text_only = "Text only";

}  // namespace

std::string_view shape_choice_text(const model::BubblePreset& preset) {
    return preset.bubble ? model::to_string(preset.style.shape) : text_only;
}

void choose_shape(model::BubblePreset& preset, std::optional<model::BubbleShape> shape) {
    // Set before the early return, so a nullopt pick turns the bubble off but leaves the stored
    // shape for a later pick.
    preset.bubble = shape.has_value();
    if (!shape) return;
    preset.style.shape = *shape;
    preset.style.modern_layout = true;
}

void shape_combo_items(model::BubblePreset& preset) {
    for (const model::BubbleShape shape : model::all_bubble_shapes) {
        // Copied into a std::string because ImGui needs a null-terminated label and to_string
        // gives a string_view.
        const std::string name(model::to_string(shape));
        // A shape row is highlighted only while the bubble is on, so under "Text only" no shape
        // row is highlighted.
        if (ImGui::Selectable(name.c_str(), preset.bubble && preset.style.shape == shape)) choose_shape(preset, shape);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", std::string(model::description(shape)).c_str());
    }
    if (ImGui::Selectable(text_only, !preset.bubble)) choose_shape(preset, std::nullopt);
}

void shape_combo(model::BubblePreset& preset) {
    ui::label("Shape");
    ImGui::SetNextItemWidth(-FLT_MIN);
    const std::string closed(shape_choice_text(preset));
    // Tall enough for every item: a scrolled list would hide "Text only".
    if (ImGui::BeginCombo("##preset_shape", closed.c_str(), ImGuiComboFlags_HeightLargest)) {
        shape_combo_items(preset);
        ImGui::EndCombo();
    }
}

}  // namespace app::bubble_presets_ui
