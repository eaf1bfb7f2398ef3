#pragma once

#include "app/bubble_presets_ui/preset_preview.hpp"
#include "app/motion/motion_context.hpp"

namespace app::bubble_presets_ui {

// The buttons "Phone" and "Fit" in one row, the current mode shown
// selected; true when a click changed `mode`.
bool preview_mode_menu(motion::MotionContext& motion, BubblePreviewMode& mode);

}  // namespace app::bubble_presets_ui
