#pragma once

#include <string_view>

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::context_ui {

// One entry of a menu: an animated button as wide as the menu, its label at
// the left, drawn disabled when `enabled` is false. A click closes the menu
// (gone from the next frame); the caller acts on `clicked` in this frame.
motion::Response menu_item(motion::MotionContext& context, std::string_view label, bool enabled = true);

}  // namespace app::context_ui
