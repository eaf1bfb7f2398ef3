#pragma once

#include <chrono>
#include <functional>

namespace platform {

using MonotonicTime = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

// The clocks the program reads, injected so that tests can drive time. Both
// functions may be called from any thread.
struct Clocks {
    std::function<MonotonicTime()> monotonic;
    std::function<WallTime()> wall;

    [[nodiscard]] static Clocks system();
};

}  // namespace platform
