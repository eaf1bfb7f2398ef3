#pragma once

#include "app/motion/motion_context.hpp"
#include "app/snippet_ui/snippet_editor.hpp"

namespace app::snippet_ui {

// The body of the "snippet_picker" modal; `place` and `close` are its requests.
void snippet_picker_window(SnippetEditor& editor, bool& place, bool& close, motion::MotionContext& context);

}  // namespace app::snippet_ui
