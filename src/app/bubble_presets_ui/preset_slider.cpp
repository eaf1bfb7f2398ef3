#include "app/bubble_presets_ui/preset_slider.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

template <typename Preset>
auto& field_of(Preset& preset, std::uint8_t slider_id) {
    switch (slider_id) {
        case size_slider: return preset.size;
        case spacing_slider: return preset.style.line_spacing;
        case max_width_slider: return preset.style.max_width;
        case outline_slider: return preset.style.outline_width;
        case padding_slider: return preset.style.padding;
        case pointer_width_slider: return preset.style.tail.width;
        case curve_slider: return preset.style.tail.bend;
        case opacity_slider: return preset.opacity;
        default: break;
    }
    std::fputs("Preset slider id is known\n", stderr);
    std::abort();
}

}  // namespace

float& slider_value(model::BubblePreset& preset, std::uint8_t slider_id) { return field_of(preset, slider_id); }
float slider_value(const model::BubblePreset& preset, std::uint8_t slider_id) { return field_of(preset, slider_id); }

void preset_slider_body(std::string_view label, float& value, SliderRange range, const char* format) {
    ui::label(label);
    const auto text_width = [format](float shown) {
        char text[32];
        ImFormatString(text, sizeof text, format, shown);
        return ImGui::CalcTextSize(text).x;
    };
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // One column for every slider's value, so the tracks end together.
    const float value_column =
        std::max({ImGui::CalcTextSize("-0.00").x, text_width(range.min), text_width(range.max)});
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x - value_column - gap, 1.0f));
    // The value stands beside the track, where the grab cannot cover it; the
    // track's own text shows only while a value is typed in (Ctrl+click).
    const bool typing = ImGui::TempInputIsActive(ImGui::GetID("##slider"));
    if (!typing) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0, 0, 0, 0));
    // Continuous: the value is not rounded to the digits shown.
    ImGui::SliderFloat("##slider", &value, range.min, range.max, format,
                       ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoRoundToFormat);
    if (typing) return;
    ImGui::PopStyleColor();
    // Painted, not laid out: the slider stays the last item for its caller.
    char shown[32];
    ImFormatString(shown, sizeof shown, format, value);
    const ImVec2 track_end = ImGui::GetItemRectMax();
    const float top = track_end.y - ImGui::GetFrameHeight() + ImGui::GetStyle().FramePadding.y;
    ImGui::GetWindowDrawList()->AddText({track_end.x + gap, top}, ImGui::GetColorU32(ImGuiCol_Text), shown);
}

void preset_slider_row(std::uint8_t slider_id, std::string_view label, float& value, SliderRange range,
                       const char* format, std::optional<PresetSliderEvent>& event) {
    ImGui::PushID(slider_id);
    preset_slider_body(label, value, range, format);
    const ImGuiIO& io = ImGui::GetIO();
    // Typing a value (Ctrl+click) is an ordinary edit, not a drag.
    const bool typing = ImGui::TempInputIsActive(ImGui::GetItemID());
    const bool dragging = ImGui::IsItemActive() && io.MouseDown[ImGuiMouseButton_Left] && !typing;
    const bool released = ImGui::IsItemDeactivated() && io.MouseReleased[ImGuiMouseButton_Left];
    if (dragging || released) {
        event = PresetSliderEvent{.drag_started = dragging && ImGui::IsItemActivated(),
                                  .drag_stopped = released,
                                  .slider_id = slider_id};
    }
    ImGui::PopID();
}

void preset_slider(std::uint8_t slider_id, model::BubblePreset& preset, std::optional<PresetSliderEvent>& event) {
    const PresetSlider& slider = preset_sliders.at(slider_id);
    preset_slider_row(slider_id, slider.label, slider_value(preset, slider_id), slider.range, slider.format, event);
}

}  // namespace app::bubble_presets_ui
