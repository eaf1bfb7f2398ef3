#pragma once

namespace app {
struct AppState;
}

namespace app::recovery_ui {

// Ends this run's recovery session (its copy is removed once the write in
// flight has finished) and starts counting towards the next copy afresh.
// Every open, new story, restore and exit goes through here.
void restart_recovery(AppState& state);

// After a save of the open story that nothing changed since: a fresh session,
// and the copy the story was restored from, if any, removed.
void clear_recovery_after_save(AppState& state);

}  // namespace app::recovery_ui
