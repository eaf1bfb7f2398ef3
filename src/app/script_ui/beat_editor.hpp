#pragma once

#include "app/motion/motion_context.hpp"
#include "app/script_ui/beat_card_context.hpp"

namespace app::script_ui {

// The beat's title, script and notes, and its image prompt in the collapsing
// "AI prompt" section. A beat just added with "+ Beat" puts the cursor in its
// script.
void beat_editor(motion::MotionContext& motion, BeatCardContext& card);

// The prompt field and "Copy prompt", which copies the prompt with the
// story's visual style.
void beat_prompt_editor(motion::MotionContext& motion, BeatCardContext& card);

}  // namespace app::script_ui
