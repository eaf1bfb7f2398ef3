/*
 * Draws the inspector's Bubble tab, which edits a preset in place: fill and outline colour
 * buttons, sliders chosen by the bubble's shape, then opacity. Each slider reports its change
 * through `event`.
 */
#include "app/bubble_presets_ui/bubble_tab.hpp"

#include <imgui.h>

#include "app/lettering_ui/property_widgets.hpp"
#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float group_gap = 8.0f;

}  // namespace

void fill_outline_row(model::BubblePreset& preset) {
    ImGui::AlignTextToFramePadding();
    ui::label("Fill");
    ImGui::SameLine();
    lettering_ui::colour_button("fill", preset.style.fill);
    // A 16-point gap separates the two colour pairs.
    ImGui::SameLine(0.0f, 16.0f);
    ui::label("Outline");
    ImGui::SameLine();
    lettering_ui::colour_button("outline", preset.style.outline);
}

void bubble_shape_controls(model::BubblePreset& preset, std::optional<PresetSliderEvent>& event) {
    // The shape is read before any control runs, so a change this frame does not alter which
    // sliders are shown until the next one.
    const model::BubbleShape shape = preset.style.shape;
    // Greyed out while the preset has no bubble; opacity is drawn after EndDisabled and stays
    // usable.
    ImGui::BeginDisabled(!preset.bubble);
    fill_outline_row(preset);
    ui::space(group_gap);
    preset_slider(outline_slider, preset, event);
    preset_slider(padding_slider, preset, event);
    if (shape != model::BubbleShape::Narration) preset_slider(pointer_width_slider, preset, event);
    if (shape != model::BubbleShape::Narration && shape != model::BubbleShape::Thought) {
        preset_slider(curve_slider, preset, event);
    }
    ImGui::EndDisabled();
}

void bubble_tab(model::BubblePreset& preset, std::optional<PresetSliderEvent>& event) {
    bubble_shape_controls(preset, event);
    preset_slider(opacity_slider, preset, event);
}

}  // namespace app::bubble_presets_ui
