#pragma once

#include "app/snippet_ui/snippet_editor.hpp"

namespace app {
struct AppState;
}

namespace app::snippet_ui {

// Opens the snippet picker for the active chapter, replacing an open one.
// The snippet goes into the selected beat's band, else into the part of the
// chapter in view.
void begin_snippet(AppState& state, float view_height, SnippetKind kind);

}  // namespace app::snippet_ui
