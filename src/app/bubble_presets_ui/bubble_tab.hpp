#pragma once

#include <optional>

#include "app/bubble_presets_ui/preset_slider.hpp"
#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// "Fill" and "Outline" colour buttons.
void fill_outline_row(model::BubblePreset& preset);

// The colours, "Outline", "Padding" and, by shape, "Pointer width" (not for
// Narration) and "Curve" (neither for Narration nor Thought); greyed out
// while the preset is text only.
void bubble_shape_controls(model::BubblePreset& preset, std::optional<PresetSliderEvent>& event);

// The inspector's "Bubble" tab: the shape controls, then "Opacity".
void bubble_tab(model::BubblePreset& preset, std::optional<PresetSliderEvent>& event);

}  // namespace app::bubble_presets_ui
