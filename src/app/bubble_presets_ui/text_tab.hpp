#pragma once

#include <optional>

#include "app/bubble_presets_ui/preset_slider.hpp"
#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// The "Font" combo's items: the seven lettering fonts in their stored order.
void font_combo_items(model::BubblePreset& preset);

// "Uppercase" and the text colour button ("Text color").
void case_and_color_row(model::BubblePreset& preset);

// "Left", "Center", "Right".
void align_row(model::BubblePreset& preset);

// The inspector's "Text" tab: font, case and colour, alignment, then "Size",
// "Spacing" and "Max width".
void text_tab(model::BubblePreset& preset, std::optional<PresetSliderEvent>& event);

}  // namespace app::bubble_presets_ui
