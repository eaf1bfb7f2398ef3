#pragma once

#include "app/dialogue_ui/dialogue_setup.hpp"
#include "app/motion/motion_context.hpp"

namespace app::dialogue_ui {

// The body of the "dialogue_setup" modal: the passages to letter, each
// included or not, the setup's error, "Create bubbles" (sets `create`) and
// "Cancel" (sets `close`).
void dialogue_setup_window(DialogueSetup& setup, bool& close, bool& create, motion::MotionContext& context);

}  // namespace app::dialogue_ui
