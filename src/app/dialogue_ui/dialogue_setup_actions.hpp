#pragma once

#include "app/dialogue_ui/dialogue_setup.hpp"
#include "app/motion/motion_context.hpp"

namespace app::dialogue_ui {

struct DialogueSetupFlags;

// The action row: "+ Bubble" at the left, while the list has room, appends
// an empty passage and asks for the focus in it; "Create" and "Cancel" at
// the right (dialogue_setup_actions).
void add_passage_button(DialogueSetup& setup, bool preset_found, DialogueSetupFlags& flags,
                        motion::MotionContext& context);

// "Cancel", then the accent "Create N bubbles" at the right edge, enabled
// with a preset and at least one passage that counts.
void dialogue_setup_actions(const DialogueSetup& setup, bool preset_found, DialogueSetupFlags& flags,
                            motion::MotionContext& context);

}  // namespace app::dialogue_ui
