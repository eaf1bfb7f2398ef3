#pragma once

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Drops the pixel selection, forgets whose clip edge the tool options show,
// and marks a running selection job stale so that its reply is cancelled.
void clear_pixel_selection(AppState& state);

// Ctrl+D and "Deselect": clears the pixel selection and the outline being
// drawn; status "Selection cleared".
void deselect(AppState& state);

}  // namespace app::lasso_ui
