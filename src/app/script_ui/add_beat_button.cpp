/*
 * Builds the "+ Beat" button: 14-point accent label, at least add_beat_width by add_beat_height,
 * drawn through add_enabled_button.
 */
#include "app/script_ui/add_beat_button.hpp"

#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::script_ui {

motion::Response add_beat_button(motion::MotionContext& motion, bool enabled) {
    motion::MotionButton button = motion::motion_button("+ Beat");
    button.label.points = 14.0f;
    button.label.color = motion::look::accent;
    button.min_size = {add_beat_width, add_beat_height};
    return motion::add_enabled_button(motion, enabled, button);
}

}  // namespace app::script_ui
