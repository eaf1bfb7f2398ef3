#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::recovery_ui {

// Lists the copies earlier runs left; with `open_window` the recovery window
// opens when there are any.
void start_recovery_scan(AppState& state, bool open_window);

void poll_recovery_replies(AppState& state, platform::GuiContext& gui);
void schedule_recovery_write(AppState& state, platform::GuiContext& gui);

}  // namespace app::recovery_ui
