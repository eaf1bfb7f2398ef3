#pragma once

#include "app/appearance/color.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::ui {

inline constexpr float default_spinner_size = 18.0f;

// A turning arc of `size` points at the layout cursor; asks for frames while
// it is shown, so that it keeps turning.
motion::Response spinner(motion::MotionContext& context, float size, appearance::Color color);

}  // namespace app::ui
