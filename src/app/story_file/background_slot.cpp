/*
 * Starts background jobs and keeps the window loop's repaint handle. A job runs its work once on a
 * detached thread and sends the result through a fresh channel, whose receiver becomes AppState's
 * background_job. The repaint handle is stored in the UI memory under a fixed key, so code without
 * the frame's GUI context can still wake the loop.
 */
#include "app/story_file/background_slot.hpp"

#include <thread>
#include <utility>

#include "app/app_state.hpp"

namespace app::story_file {

void start_background_job(AppState& state, std::string busy_text, BackgroundWork work,
                          std::shared_ptr<platform::RepaintScheduler> repaint) {
    auto [sender, receiver] = base::channel<BackgroundMessage>();
    // The thread owns the sender, the work and the repaint handle by move. It is detached, so
    // nothing joins it, and its result comes back only through the channel.
    std::thread([sender = std::move(sender), work = std::move(work), repaint = std::move(repaint)]() mutable {
        // Nobody may be listening any more; the result is then simply dropped.
        static_cast<void>(sender.send(work()));
        // The frame is requested after the send, so the frame it triggers finds the message
        // waiting.
        if (repaint) repaint->request_now();
    }).detach();
    // This replaces any receiver still held, which drops that job's result.
    state.background_job = std::move(receiver);
    state.busy_text = std::move(busy_text);
}

namespace {

const ui_memory::Key repaint_key = ui_memory::key("window_loop_repaint");

}  // namespace

void keep_repaint_handle(AppState& state, std::shared_ptr<platform::RepaintScheduler> repaint) {
    ui_memory::store(state.ui_memory, repaint_key, std::move(repaint));
}

std::shared_ptr<platform::RepaintScheduler> repaint_handle(const AppState& state) {
    const auto* held = ui_memory::find<std::shared_ptr<platform::RepaintScheduler>>(state.ui_memory, repaint_key);
    // Returns null until a frame has stored a handle.
    return held != nullptr ? *held : nullptr;
}

}  // namespace app::story_file
