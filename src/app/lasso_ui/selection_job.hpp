#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Applies the running selection job's reply, if it has arrived.
void poll_selection_job(AppState& state, platform::GuiContext& gui);

}  // namespace app::lasso_ui
