#pragma once

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// After the story was swapped: ends a selection drag in progress and keeps the
// selected layer only if the active chapter still has it; otherwise the layer
// of a still-matching CanvasSelection becomes selected again.
void revalidate_selection(AppState& state);

}  // namespace app::lasso_ui
