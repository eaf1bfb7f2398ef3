#pragma once

#include <string_view>

#include "app/icons/icon.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::icons {

// A square animated button of `size` points showing the icon; hovering it
// shows `tooltip`, whose text is also its id within ImGui's id stack.
motion::Response icon_button(motion::MotionContext& context, Icon icon, bool selected, std::string_view tooltip,
                             float size);

}  // namespace app::icons
