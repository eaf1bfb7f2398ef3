#pragma once

#include "app/snippet_ui/snippet_editor.hpp"

namespace app {
struct AppState;
}

namespace app::snippet_ui {

// Once a frame while the picker is open, before its body: Ctrl+D (no text
// field focused) clears the selection and marks a running job's reply to be
// dropped; then the mask job's reply, when it has arrived, becomes the mask
// and its outline, or the picker's error.
void apply_snippet_mask_reply(const AppState& state, SnippetEditor& editor);

}  // namespace app::snippet_ui
