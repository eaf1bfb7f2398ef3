/*
 * Keeps the single earliest pending repaint time under a mutex. Request methods may be called from
 * any thread; the window loop reads deadline() to decide how long to sleep and calls take_due to
 * consume the request.
 */
#include "platform/repaint_scheduler.hpp"

#include <utility>

namespace platform {

RepaintScheduler::RepaintScheduler(std::function<MonotonicTime()> now, std::function<void()> wake)
    : now_(std::move(now)), wake_(std::move(wake)) {}

void RepaintScheduler::request_now() { request_at(now_()); }

void RepaintScheduler::request_after(std::chrono::milliseconds delay) { request_at(now_() + delay); }

void RepaintScheduler::request_at(MonotonicTime when) {
    {
        std::lock_guard lock(mutex_);
        // A request at or after the pending deadline changes nothing and does not wake the loop;
        // for example, with 100 ms pending, a request for 150 ms returns here.
        if (deadline_ && *deadline_ <= when) return;  // an earlier frame is already due
        deadline_ = when;
    }
    // wake_ is called outside the lock.
    wake_();
}

std::optional<MonotonicTime> RepaintScheduler::deadline() const {
    std::lock_guard lock(mutex_);
    return deadline_;
}

bool RepaintScheduler::take_due(MonotonicTime now) {
    std::lock_guard lock(mutex_);
    if (!deadline_ || *deadline_ > now) return false;
    // Clearing the deadline lets the next request set any time, later ones included.
    deadline_.reset();
    return true;
}

}  // namespace platform
