#pragma once

namespace app {

struct AppState;

// After the story was replaced (opened, created or restored): forgets every
// selection, open form, tool state, preview and undo step that belonged to
// the story before, restarts recovery and moves `story_generation` on. The
// caller sets the story, its path, `dirty` and `status`.
void reset_workspace(AppState& state);

}  // namespace app
