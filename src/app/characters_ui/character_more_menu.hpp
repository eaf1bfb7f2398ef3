#pragma once

#include "app/motion/motion_context.hpp"

namespace app::characters_ui {

// The body of the prompt row's "•••" menu: "Undo" and "Redo" (enabled while
// their history holds a step; they set `history_step` to -1 or +1) and
// "Story style", which opens the story style window.
void character_more_menu(motion::MotionContext& motion, bool& story_style_open, bool can_undo, bool can_redo,
                         int& history_step);

}  // namespace app::characters_ui
