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
// one message, and takes the slot (a receiver still there is dropped) with
// `busy_text` for the status bar. The caller has checked that the slot is free.
// With `repaint`, the worker asks for a frame once it has sent, so the reply
// is taken at once rather than at the next poll.
void start_background_job(AppState& state, std::string busy_text, BackgroundWork work,
                          std::shared_ptr<platform::RepaintScheduler> repaint = nullptr);

}  // namespace app::story_file
