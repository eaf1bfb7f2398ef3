#pragma once

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::story_setup_ui {

// The buttons of "Save your story?": "Save & continue" starts a save and
// keeps the question open until it has landed; "Discard" carries out the
// waiting request without saving; "Cancel" drops the request.
void unsaved_changes_buttons(AppState& state, motion::MotionContext& context);

}  // namespace app::story_setup_ui
