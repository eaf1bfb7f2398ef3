/*
 * Runs preview preparation on threads that share one queue behind a single mutex. start appends a
 * request and wakes one thread; that thread takes the front, prepares it with the lock released
 * unless its generation has passed, then marks it done and counts it under the lock. wait lets the
 * caller sleep until its own request is done or any request finished since its previous wait. The
 * destructor drops queued requests, wakes every thread and joins each one after its current work.
 */
#include "app/previews/prepare_pool.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "app/previews/prepare_preview.hpp"

namespace app::previews {

namespace {

constexpr int prepare_thread_niceness = 10;

}  // namespace

PreparePool::PreparePool(std::size_t threads, const std::atomic<std::uint64_t>& generation)
    : generation_(generation) {
    // At least one thread even when 0 is asked for, so a started request always has a thread to
    // take it.
    threads_.reserve(std::max<std::size_t>(threads, 1));
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) threads_.emplace_back([this] { run(); });
}

PreparePool::~PreparePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    queued_or_stopping_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void PreparePool::start(std::shared_ptr<PooledRequest> request) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(request));
    }
    queued_or_stopping_.notify_one();
}

bool PreparePool::wait(const PooledRequest& request) {
    std::unique_lock lock(mutex_);
    // Comparing counts rather than flags means a finish that happened before this call still ends
    // the wait, so it cannot be missed.
    finished_one_.wait(lock, [&] { return request.done || finished_ != finished_at_last_wait_; });
    finished_at_last_wait_ = finished_;
    return request.done;
}

void PreparePool::run() {
    // Below the UI thread's priority: on a busy machine a frame must not wait
    // for a preview. Failing to lower it changes nothing else.
    static_cast<void>(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), prepare_thread_niceness));
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_or_stopping_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        const std::shared_ptr<PooledRequest> taken = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        // A request whose generation passed while it waited here is not worth the work.
        std::optional<base::Result<compositor::RgbaBitmap>> outcome;
        if (taken->request.key.generation == generation_.load()) outcome = prepare_preview(taken->request.work);
        lock.lock();
        taken->outcome = std::move(outcome);
        taken->done = true;
        ++finished_;
        finished_one_.notify_one();
    }
}

std::size_t prepare_pool_threads() {
    const std::size_t cores = std::thread::hardware_concurrency();
    // For example, 8 cores give 7, clamped to 4; 2 cores give 1; a count of 0, meaning unknown,
    // also gives 1.
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

}  // namespace app::previews
