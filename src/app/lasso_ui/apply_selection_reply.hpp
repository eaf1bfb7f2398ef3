#pragma once

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Once a frame: takes the running selection job's reply when it has arrived
// (or its worker is gone) and turns it into the pixel selection, or for the
// Magic Eraser into a new clip of the layer with one undo step. A reply made
// for another story or an older edit is cancelled.
void apply_selection_reply(AppState& state);

}  // namespace app::lasso_ui
