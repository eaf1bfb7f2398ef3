#pragma once

#include <string_view>

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::motion {

// A tab label of a section switcher. The selected tab is underlined; all
// tabs of one region share the underline, which slides to the new tab.
Response section_tab(MotionContext& context, std::string_view text, bool selected);

}  // namespace app::motion
