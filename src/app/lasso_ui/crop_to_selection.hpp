#pragma once

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Applies the current pixel selection as a non-destructive crop (a clip with
// the selection's mask and `lasso_edge`) of its unlocked image layer; the
// selection stays. Status "Crop applied".
void crop_to_selection(AppState& state);

}  // namespace app::lasso_ui
