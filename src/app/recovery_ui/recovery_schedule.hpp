#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::recovery_ui {

// Lists the copies that earlier runs left. Does nothing while a listing runs;
// otherwise `open_window` opens the recovery window at once.
void start_recovery_scan(AppState& state, platform::GuiContext& gui, bool open_window);

// Takes at most one reply of the running listing and of the running write.
void poll_recovery_replies(AppState& state, platform::GuiContext& gui);

// Starts a recovery copy of a changed story at most once a minute, when no
// other write, no background job and no held pointer button is in the way.
void schedule_recovery_write(AppState& state, platform::GuiContext& gui);

}  // namespace app::recovery_ui
