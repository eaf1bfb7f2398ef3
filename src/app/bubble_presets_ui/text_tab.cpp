/*
 * Builds the inspector's Text tab for one bubble preset, writing its style fields and colour as
 * soon as a widget changes them. text_tab puts together the font combo, the case-and-colour row,
 * the alignment row and three sliders, and the sliders report through the shared event optional.
 */
#include "app/bubble_presets_ui/text_tab.hpp"

#include <imgui.h>

#include <string>

#include "app/lettering_ui/property_widgets.hpp"
#include "app/ui/text_labels.hpp"
#include "model/enum_names.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float text_group_gap = 8.0f;

}  // namespace

void font_combo_items(model::BubblePreset& preset) {
    for (const model::LetteringFont font : model::all_lettering_fonts) {
        const std::string name(model::family_name(font));
        // A pick writes the font at once; the Selectable's click also closes the combo.
        if (ImGui::Selectable(name.c_str(), preset.style.font == font)) preset.style.font = font;
    }
}

void case_and_color_row(model::BubblePreset& preset) {
    ImGui::Checkbox("Uppercase", &preset.style.uppercase);
    ImGui::SameLine();
    lettering_ui::colour_button("text_color", preset.color);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", "Text color");
}

void align_row(model::BubblePreset& preset) {
    // Keeps SameLine off the first item, so all alignments share one row.
    bool first = true;
    for (const model::TextAlign align : model::all_text_aligns) {
        if (!first) ImGui::SameLine();
        first = false;
        const std::string name(model::to_string(align));
        // Each Selectable is sized to its text; at its default width it would fill the row and
        // push the next items off it.
        if (ImGui::Selectable(name.c_str(), preset.style.align == align, ImGuiSelectableFlags_None,
                              ImGui::CalcTextSize(name.c_str()))) {
            preset.style.align = align;
        }
    }
}

void text_tab(model::BubblePreset& preset, std::optional<PresetSliderEvent>& event) {
    ui::label("Font");
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Copied so that BeginCombo gets a null-terminated preview string.
    const std::string closed(model::family_name(preset.style.font));
    if (ImGui::BeginCombo("##preset_font", closed.c_str())) {
        font_combo_items(preset);
        ImGui::EndCombo();
    }
    ui::space(text_group_gap);
    case_and_color_row(preset);
    align_row(preset);
    ui::space(text_group_gap);
    preset_slider(size_slider, preset, event);
    preset_slider(spacing_slider, preset, event);
    preset_slider(max_width_slider, preset, event);
}

}  // namespace app::bubble_presets_ui
