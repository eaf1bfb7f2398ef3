#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// What a slider of the preset inspector did this frame with the primary
// button: at most one slider is dragged at a time, so one event per frame.
struct PresetSliderEvent {
    bool drag_started = false;
    bool drag_stopped = false;
    std::uint8_t slider_id = 0;

    friend bool operator==(const PresetSliderEvent&, const PresetSliderEvent&) = default;
};

struct SliderRange {
    float min = 0.0f;
    float max = 0.0f;
};

// One slider of the inspector: its label, range and the value text beside it.
struct PresetSlider {
    std::string_view label;
    SliderRange range;
    const char* format = "%.0f";
};

// The inspector's sliders, indexed by slider id.
inline constexpr std::uint8_t size_slider = 0;
inline constexpr std::uint8_t spacing_slider = 1;
inline constexpr std::uint8_t max_width_slider = 2;
inline constexpr std::uint8_t outline_slider = 3;
inline constexpr std::uint8_t padding_slider = 4;
inline constexpr std::uint8_t pointer_width_slider = 5;
inline constexpr std::uint8_t curve_slider = 6;
inline constexpr std::uint8_t opacity_slider = 7;

inline constexpr std::array<PresetSlider, 8> preset_sliders{{
    {"Size", {12.0f, 120.0f}, "%.0f"},
    {"Spacing", {0.8f, 2.0f}, "%.2f"},
    {"Max width", {120.0f, 2000.0f}, "%.0f"},
    {"Outline", {0.0f, 16.0f}, "%.1f"},
    {"Padding", {4.0f, 100.0f}, "%.0f"},
    {"Pointer width", {8.0f, 160.0f}, "%.0f"},
    {"Curve", {-1.0f, 1.0f}, "%.2f"},
    {"Opacity", {0.0f, 1.0f}, "%.2f"},
}};

// The field of the preset a slider edits.
[[nodiscard]] float& slider_value(model::BubblePreset& preset, std::uint8_t slider_id);
[[nodiscard]] float slider_value(const model::BubblePreset& preset, std::uint8_t slider_id);

// The label on its own line, then the slider across the region. A value
// dragged or typed stays in the range; a stored value outside it is shown
// as it is until the slider is moved.
void preset_slider_body(std::string_view label, float& value, SliderRange range, const char* format);

// The body in a scope of its own; while the primary button drags the slider,
// or a drag of it ended this frame, `event` tells so.
void preset_slider_row(std::uint8_t slider_id, std::string_view label, float& value, SliderRange range,
                       const char* format, std::optional<PresetSliderEvent>& event);

// The row of one of preset_sliders on its field of `preset`.
void preset_slider(std::uint8_t slider_id, model::BubblePreset& preset, std::optional<PresetSliderEvent>& event);

}  // namespace app::bubble_presets_ui
