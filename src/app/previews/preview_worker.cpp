#include "app/previews/preview_worker.hpp"

#include <thread>
#include <utility>

#include "app/previews/prepare_preview.hpp"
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

}  // namespace

void run_preview_worker(base::Receiver<PreviewRequest> requests, base::Sender<PreviewReply> replies,
                        std::shared_ptr<const std::atomic<std::uint64_t>> generation) {
    while (auto request = requests.recv()) {
        if (!is_current(request->key, *generation)) {
            ask_for_frame(*request);
            continue;
        }
        auto prepared = prepare_preview(request->work);
        if (!is_current(request->key, *generation)) {
            ask_for_frame(*request);
            continue;
        }
        PreviewReply reply{std::move(request->key), {}, work_bytes(request->work)};
        if (prepared)
            reply.outcome = std::move(*prepared);
        else
            reply.outcome = std::unexpected(prepared.error().message());
        if (!replies.send(std::move(reply))) return;
        ask_for_frame(*request);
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
}

}  // namespace app::previews
