/*
 * Sends spent preview pixels to a detached thread over a channel: start_pixel_disposal stores the
 * sender in the preview state, and dispose_reply forwards a reply's non-empty pixels once that
 * sender exists.
 */
#include "app/previews/dispose_pixels.hpp"

#include <thread>
#include <utility>

#include "app/previews/preview_state.hpp"

namespace app::previews {

void start_pixel_disposal(PreviewState& previews) {
    auto [sender, receiver] = base::channel<std::vector<std::uint8_t>>();
    previews.spent_pixels.emplace(std::move(sender));
    std::thread([spent = std::move(receiver)]() mutable {
        // Each buffer received is dropped at once, so it is freed on this thread; the loop ends
        // when recv reports nothing more.
        while (spent.recv()) {
        }
    }).detach();
}

void dispose_reply(PreviewState& previews, PreviewReply&& reply) {
    if (!previews.spent_pixels || !reply.outcome || reply.outcome->pixels.empty()) return;
    static_cast<void>(previews.spent_pixels->try_send(std::move(reply.outcome->pixels)));
}

}  // namespace app::previews
