#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/story_file/background_job.hpp"
#include "platform/repaint_scheduler.hpp"

namespace app {
struct AppState;
}

namespace app::story_file {

// Work for the slot, run once on its own thread; it owns copies of everything it reads.
using BackgroundWork = std::move_only_function<BackgroundMessage()>;

// Runs `work` on a new detached thread that sends its result as the slot's
// one message and then asks `repaint` for a frame, so that the reply (a
// failure too) shows at once on an idle screen. Takes the slot (a receiver
// still there is dropped) with `busy_text` for the status bar. The caller has
// checked that the slot is free.
void start_background_job(AppState& state, std::string busy_text, BackgroundWork work,
                          std::shared_ptr<platform::RepaintScheduler> repaint);

// The window loop's repaint handle, kept in the UI memory by every frame for
// the jobs started where the frame's GUI context is out of reach (saves from
// menus and shortcuts, exports); none before the first frame.
void keep_repaint_handle(AppState& state, std::shared_ptr<platform::RepaintScheduler> repaint);
[[nodiscard]] std::shared_ptr<platform::RepaintScheduler> repaint_handle(const AppState& state);

}  // namespace app::story_file
