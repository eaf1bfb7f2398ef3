#pragma once

namespace app {
struct AppState;
}

namespace app::lasso_ui {

struct CanvasSelection;

// The pixel selection while it still applies: the same story, the very image
// bytes it was made on, and its layer selected in the active chapter as an
// Image layer of that asset. Null otherwise; visibility and locking play no part.
[[nodiscard]] const CanvasSelection* current_selection(const AppState& state);

}  // namespace app::lasso_ui
