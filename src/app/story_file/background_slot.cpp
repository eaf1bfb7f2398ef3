#include "app/story_file/background_slot.hpp"

#include <thread>
#include <utility>

#include "app/app_state.hpp"

namespace app::story_file {

void start_background_job(AppState& state, std::string busy_text, BackgroundWork work,
                          std::shared_ptr<platform::RepaintScheduler> repaint) {
    auto [sender, receiver] = base::channel<BackgroundMessage>();
    std::thread([sender = std::move(sender), work = std::move(work), repaint = std::move(repaint)]() mutable {
        // Nobody may be listening any more; the result is then simply dropped.
        static_cast<void>(sender.send(work()));
        if (repaint) repaint->request_now();
    }).detach();
    state.background_job = std::move(receiver);
    state.busy_text = std::move(busy_text);
}

}  // namespace app::story_file
