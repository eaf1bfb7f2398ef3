#include "app/previews/preview_worker.hpp"

#include <deque>
#include <thread>
#include <utility>

#include "app/previews/dispose_pixels.hpp"
#include "app/previews/prepare_pool.hpp"
#include "app/previews/preview_service.hpp"
#include "app/previews/preview_state.hpp"

namespace app::previews {

namespace {

bool is_current(const PreviewKey& key, const std::atomic<std::uint64_t>& generation) {
    return key.generation == generation.load();
}

void ask_for_frame(const PreviewRequest& request) {
    if (request.repaint) request.repaint->request_now();
}

// Sends the answer to a prepared request unless its generation has passed
// meanwhile; false when the replies have no reader any more.
bool answer(PooledRequest& prepared, const base::Sender<PreviewReply>& replies,
            const std::atomic<std::uint64_t>& generation) {
    PreviewRequest& request = prepared.request;
    if (!is_current(request.key, generation) || !prepared.outcome) {
        ask_for_frame(request);
        return true;
    }
    PreviewReply reply{std::move(request.key), {}, work_bytes(request.work)};
    if (*prepared.outcome)
        reply.outcome = std::move(**prepared.outcome);
    else
        reply.outcome = std::unexpected(prepared.outcome->error().message());
    if (!replies.send(std::move(reply))) return false;
    ask_for_frame(request);
    return true;
}

}  // namespace

void run_preview_worker(base::Receiver<PreviewRequest> requests, base::Sender<PreviewReply> replies,
                        std::shared_ptr<const std::atomic<std::uint64_t>> generation) {
    PreparePool pool(prepare_pool_threads(), *generation);
    // Taking a few more than the pool's threads lets a thread that finishes
    // early go on with the next request while an earlier one is still under way.
    const std::size_t most_taken = 2 * pool.size();
    std::deque<std::shared_ptr<PooledRequest>> taken;  // in the queue's order
    bool open = true;
    for (;;) {
        while (open && taken.size() < most_taken) {
            // Wait for a request only when nothing is under way.
            auto request = taken.empty() ? requests.recv() : requests.try_recv();
            if (!request) {
                open = request.error() == base::RecvError::Empty;
                break;
            }
            if (!is_current(request->key, *generation)) {
                ask_for_frame(*request);
                continue;
            }
            taken.push_back(std::make_shared<PooledRequest>(PooledRequest{std::move(*request)}));
            pool.start(taken.back());
        }
        if (taken.empty()) return;
        if (!pool.wait(*taken.front())) continue;
        const std::shared_ptr<PooledRequest> first = std::move(taken.front());
        taken.pop_front();
        if (!answer(*first, replies, *generation)) return;
    }
}

void start_preview_worker(PreviewState& previews) {
    auto [request_sender, request_receiver] = base::bounded_channel<PreviewRequest>(request_queue_capacity);
    auto [reply_sender, reply_receiver] = base::bounded_channel<PreviewReply>(reply_queue_capacity);
    previews.preview_requests.emplace(std::move(request_sender));
    previews.preview_replies.emplace(std::move(reply_receiver));
    std::thread(run_preview_worker, std::move(request_receiver), std::move(reply_sender),
                std::shared_ptr<const std::atomic<std::uint64_t>>(previews.preview_generation))
        .detach();
    start_pixel_disposal(previews);
}

}  // namespace app::previews
