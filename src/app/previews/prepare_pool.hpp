#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/previews/preview_request.hpp"
#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace app::previews {

// A request the preview worker has taken, and what the pool made of it.
struct PooledRequest {
    PreviewRequest request;
    // None: skipped, its generation had passed before the work began.
    std::optional<base::Result<compositor::RgbaBitmap>> outcome{};
    bool done = false;  // under the pool's lock
};

// The preview worker's own threads, which prepare several of its requests at
// once. Only the worker thread calls it; it hands requests over in its
// queue's order and answers them in that order as they come done.
class PreparePool {
public:
    PreparePool(std::size_t threads, const std::atomic<std::uint64_t>& generation);
    // Work not yet begun is dropped; work under way is finished first.
    ~PreparePool();
    PreparePool(const PreparePool&) = delete;
    PreparePool& operator=(const PreparePool&) = delete;

    [[nodiscard]] std::size_t size() const { return threads_.size(); }
    void start(std::shared_ptr<PooledRequest> request);
    // Waits until `request` is done, or until other work finished since the
    // last wait (so the worker can hand over more); whether `request` is done.
    bool wait(const PooledRequest& request);

private:
    void run();

    const std::atomic<std::uint64_t>& generation_;
    std::mutex mutex_;
    std::condition_variable queued_or_stopping_;
    std::condition_variable finished_one_;
    std::deque<std::shared_ptr<PooledRequest>> queued_;
    std::uint64_t finished_ = 0;
    std::uint64_t finished_at_last_wait_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// One thread fewer than the machine has cores, at most four and at least one:
// the UI thread keeps a core while previews are prepared.
[[nodiscard]] std::size_t prepare_pool_threads();

}  // namespace app::previews
