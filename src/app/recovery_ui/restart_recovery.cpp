/*
 * Resets the recovery bookkeeping when the open story changes or has just been saved. The old
 * session and any pending write go to a detached discard job, and the interval restarts from now.
 */
#include "app/recovery_ui/restart_recovery.hpp"

#include <string>
#include <utility>

#include "app/app_state.hpp"
#include "app/recovery_ui/recovery_jobs.hpp"
#include "app/recovery_ui/recovery_texts.hpp"

namespace app::recovery_ui {

void restart_recovery(AppState& state) {
    // Emptying the state first means the next schedule call makes a fresh session and no longer
    // polls the old write.
    auto write_in_flight = std::exchange(state.recovery_write, std::nullopt);
    auto session = std::exchange(state.recovery_session, nullptr);
    // Without a session there is no copy to remove, and the write's reply is simply dropped.
    if (session) start_discard_job(std::move(session), std::move(write_in_flight));
    state.restored_from.reset();
    // With no recorded revision, a dirty story counts as not yet copied.
    state.last_recovery_revision.reset();
    state.recovery_due = state.clocks.monotonic();
    state.recovery_status = std::string(texts::idle);
}

void clear_recovery_after_save(AppState& state) {
    // Taken before `restart_recovery`, which would reset it.
    auto restored = std::exchange(state.restored_from, std::nullopt);
    restart_recovery(state);
    if (restored) start_clear_job(std::move(*restored));
    // Replaces the idle text that `restart_recovery` just set.
    state.recovery_status = std::string(texts::cleared_after_save);
}

}  // namespace app::recovery_ui
