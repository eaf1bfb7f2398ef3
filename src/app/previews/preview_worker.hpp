#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "app/previews/preview_request.hpp"
#include "base/channel.hpp"

namespace app::previews {

// The body of the preview worker thread: prepares several requests at once on
// a small pool of its own and answers, in the queue's order, each that is
// still of the current generation. A request that is stale before or after
// the work is dropped. Every request taken ends in exactly one repaint
// request, except when the reply queue is gone. Returns when either queue's
// other end is gone, once the work under way is finished.
void run_preview_worker(base::Receiver<PreviewRequest> requests, base::Sender<PreviewReply> replies,
                        std::shared_ptr<const std::atomic<std::uint64_t>> generation);

}  // namespace app::previews
