#pragma once

#include <optional>

#include "app/bubble_presets_ui/preset_slider.hpp"
#include "app/motion/motion_context.hpp"
#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// The inspector's "Style" tab: the built-in style rows, the shape and "Size".
void style_tab(motion::MotionContext& motion, model::BubblePreset& preset, std::optional<PresetSliderEvent>& event);

}  // namespace app::bubble_presets_ui
