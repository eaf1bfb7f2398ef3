#pragma once

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::script_ui {

// The size of the "+ Beat" button.
inline constexpr float add_beat_width = 144.0f;
inline constexpr float add_beat_height = 36.0f;

// "+ Beat" in accent text at the layout cursor, filling its 144 x 36 points;
// drawn disabled without a place for the next beat.
motion::Response add_beat_button(motion::MotionContext& motion, bool enabled);

}  // namespace app::script_ui
