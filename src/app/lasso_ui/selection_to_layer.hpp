#pragma once

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// "Separate to layer" (copy false) and "Copy to layer" (copy true): a new
// layer above the selection's layer that shows the same asset cut to the
// selection, at the same place on the chapter. Separating also removes the
// selected pixels from the base layer.
void selection_to_layer(AppState& state, bool copy);

}  // namespace app::lasso_ui
