/*
 * Drives the recovery jobs from the UI frame: it starts the scan and write jobs and polls their
 * replies once per frame, and each reply rewrites `recovery_status`. A write is due only when the
 * story is dirty, its edit generation differs from the last copied revision, and `copy_interval`
 * has passed since `recovery_due`. Until then it asks for a repaint when the wait ends, so the
 * frame loop comes back to check. The recovery session is created lazily, on the first write.
 */
#include "app/recovery_ui/recovery_schedule.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "app/app_state.hpp"
#include "app/recovery_ui/recovery_jobs.hpp"
#include "app/recovery_ui/recovery_texts.hpp"
#include "app/story_file/save_story.hpp"
#include "recovery/root.hpp"

namespace app::recovery_ui {

namespace {

using namespace std::chrono_literals;

// The least time from one write's start, or from a restart, to the next write.
constexpr auto copy_interval = 60s;
// How soon a write that something got in the way of is tried again.
constexpr auto blocked_retry = 1s;

void set_status(AppState& state, std::string_view text) { state.recovery_status = std::string(text); }

void set_status(AppState& state, std::string_view prefix, const base::Error& error) {
    state.recovery_status = std::string(prefix) + error.headline();
}

void take_scan_reply(AppState& state) {
    auto reply = state.recovery_scan->try_recv();
    // Empty means the job is still running. A reply or a closed channel ends the job, so the
    // receiver is dropped and a later scan can start.
    if (!reply && reply.error() == base::RecvError::Empty) return;
    state.recovery_scan.reset();
    if (!reply) {
        // The channel closed without a value: the job ended without sending, as when it threw.
        set_status(state, texts::scan_stopped);
    } else if (!*reply) {
        set_status(state, texts::scan_failed, reply->error());
    } else {
        // The window opens by itself only on the start screen, and only when copies were found.
        if (!(*reply)->empty() && state.start_screen) state.recovery_window_open = true;
        state.recovery_entries = std::move(**reply);
    }
}

void take_write_reply(AppState& state) {
    auto reply = state.recovery_write->try_recv();
    if (!reply && reply.error() == base::RecvError::Empty) return;
    state.recovery_write.reset();
    if (!reply) {
        set_status(state, texts::worker_stopped);
    } else if (!*reply) {
        set_status(state, texts::write_failed, reply->error());
    } else {
        const std::uint64_t revision = (*reply)->revision;
        state.last_recovery_revision = revision;
        // Edits made while the copy was being written leave the generation ahead of the revision,
        // so the next schedule call writes again.
        set_status(state, revision == state.edit_generation ? texts::up_to_date : texts::saved_edits_pending);
    }
}

}  // namespace

void start_recovery_scan(AppState& state, platform::GuiContext& gui, bool open_window) {
    if (state.recovery_scan) return;
    if (open_window) state.recovery_window_open = true;
    state.recovery_scan = start_scan_job(recovery::recovery_root(), gui.repaint);
}

void poll_recovery_replies(AppState& state, platform::GuiContext&) {
    if (state.recovery_scan) take_scan_reply(state);
    if (state.recovery_write) take_write_reply(state);
}

void schedule_recovery_write(AppState& state, platform::GuiContext& gui) {
    if (state.start_screen || !state.dirty || state.last_recovery_revision == state.edit_generation) return;
    // Only "up to date" is replaced, so a failure text stays visible until the next write.
    if (state.recovery_status == texts::up_to_date) set_status(state, texts::edits_pending);

    const platform::MonotonicTime now = state.clocks.monotonic();
    const platform::MonotonicTime mark = state.recovery_due + copy_interval;
    if (now < mark) {
        // Rounded up so the repaint never lands just before the mark and finds nothing due; for
        // example, 59.9995 s left becomes 60000 ms.
        gui.repaint->request_after(std::chrono::ceil<std::chrono::milliseconds>(mark - now));
        return;
    }
    // Any held mouse button defers the copy, such as during a drag.
    const bool button_held = std::ranges::any_of(ImGui::GetIO().MouseDown, std::identity{});
    if (state.recovery_write || state.background_job || button_held) {
        gui.repaint->request_after(blocked_retry);
        return;
    }
    // The interval counts from the start of this write, not from its reply.
    state.recovery_due = now;

    // The session is made only now, so a story that is never edited leaves no folder behind.
    if (!state.recovery_session) {
        auto session = recovery::create_session(recovery::recovery_root());
        if (!session) {
            // The story stays dirty, so another try follows one interval later.
            set_status(state, texts::unavailable, session.error());
            gui.repaint->request_after(copy_interval);
            return;
        }
        state.recovery_session = std::move(*session);
    }

    RecoveryWriteInput input{state.story, story_file::collect_story_images(state.story, state.image_store),
                             state.story_path, state.recovery_session, state.edit_generation};
    state.recovery_write = start_write_job(std::move(input), gui.repaint);
    set_status(state, texts::writing);
}

}  // namespace app::recovery_ui
