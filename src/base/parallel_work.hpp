#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace base {

// Runs `work` on this thread and on helpers, at most `max_threads` in all and
// no more than `tasks` or the machine's hardware threads, and waits for all.
// `work` takes tasks from a shared counter until none are left, so a helper
// that cannot be started only means the running threads do the rest.
template <typename Work>
void run_on_threads(unsigned tasks, unsigned max_threads, const Work& work) {
    const unsigned threads = std::min({std::max(1u, std::thread::hardware_concurrency()), max_threads, tasks});
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (...) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace base
