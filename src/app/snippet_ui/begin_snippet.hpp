#pragma once

#include "app/snippet_ui/snippet_editor.hpp"
#include "geometry/rect.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::snippet_ui {

// The band of the active chapter a new snippet goes into: the selected
// beat's, else the part of the chapter on a screen `screen_height` points
// high from the top of the view. It spans the chapter's width.
[[nodiscard]] geometry::Rect snippet_band(const AppState& state, const model::Chapter& chapter, float screen_height);

// Opens the snippet picker for the active chapter, replacing an open one
// (whose running job is forgotten).
void begin_snippet(AppState& state, float screen_height, SnippetKind kind);

}  // namespace app::snippet_ui
