#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/clock.hpp"

namespace platform {

// Frames are drawn on input and on request. Any thread may ask for a frame
// now or after a delay; the earliest request wins. The window loop sleeps
// until the deadline, and `wake` interrupts its sleep so that a request made
// by a worker is seen at once.
class RepaintScheduler {
public:
    RepaintScheduler(std::function<MonotonicTime()> now, std::function<void()> wake);

    void request_now();
    void request_after(std::chrono::milliseconds delay);

    // Loop side: the earliest pending request, if any.
    [[nodiscard]] std::optional<MonotonicTime> deadline() const;
    // Loop side: true (and the request is cleared) when it is due at `now`.
    bool take_due(MonotonicTime now);

private:
    void request_at(MonotonicTime when);

    std::function<MonotonicTime()> now_;
    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::optional<MonotonicTime> deadline_;
};

}  // namespace platform
