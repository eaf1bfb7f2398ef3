#pragma once

#include "app/motion/motion_context.hpp"
#include "app/story_setup_ui/story_setup.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// "Create" and "Cancel" of the "New chapter" and "New character" dialogs.
// "Create" builds the record named by the trimmed `dialog_name` (a chapter on
// the canvas of `new_chapter_canvas` with its opening beat, or a character)
// with one undo step, and closes the dialog. It is disabled while the name is
// blank, while a background job runs, and at the story's limit (with the
// limit as its hover text). `entered` (Enter pressed in the name field) acts
// as a click on "Create" while it is enabled.
void name_dialog_buttons(AppState& state, motion::MotionContext& context, DialogKind form, bool entered = false);

}  // namespace app::panels
