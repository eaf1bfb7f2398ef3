#pragma once

#include <functional>
#include <string_view>

#include "app/motion/motion_context.hpp"

namespace app::groups_ui {

// A vertical scroll area `width` wide that is as tall as its content but at
// most `max_height`. The content's height is known once it was laid out, so
// the area takes last frame's and asks for another frame when it changed.
void scroll_list(motion::MotionContext& motion, std::string_view id, float width, float max_height,
                 const std::function<void()>& body);

}  // namespace app::groups_ui
