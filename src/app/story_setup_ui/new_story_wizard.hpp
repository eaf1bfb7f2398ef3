#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"
#include "app/story_setup_ui/story_setup.hpp"

namespace app::story_setup_ui {

// The body of the "new_story_setup" modal: the three steps of the form and
// the footer, which `job_running` disables. The modal is wizard_width wide.
[[nodiscard]] WizardOutcome new_story_wizard(StorySetup& setup, bool job_running, const context_ui::MenuPaint& paint);

// The width of the wizard's body: the screen less 64, within 300..520.
[[nodiscard]] float wizard_width(float screen_width);

// "1 · Story", "2 · Style", "3 · Character"; a click moves to that step.
void wizard_step_tabs(std::size_t& step);

// The fields of the current step.
void wizard_step_body(StorySetup& setup, const context_ui::MenuPaint& paint);

// "Cancel", "Start blank", "Back" after the first step, then "Next" or, on
// the last step, "Create story".
void wizard_footer(WizardOutcome& outcome, std::size_t& step, motion::MotionContext& context);

}  // namespace app::story_setup_ui
