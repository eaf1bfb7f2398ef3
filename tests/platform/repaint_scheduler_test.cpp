/*
 * Tests the repaint scheduler against a hand-moved clock and a wake counter. Requests keep one
 * deadline that only an earlier request moves, and take_due hands that deadline out once the given
 * time reaches it.
 */
#include "platform/repaint_scheduler.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct SchedulerFixture : testing::Test {
    platform::MonotonicTime now{};  // the fake clock, moved by hand
    std::atomic<int> wakes = 0;
    // The scheduler reads time only through the first callback; the second counts its wakes.
    platform::RepaintScheduler scheduler{[this] { return now; }, [this] { ++wakes; }};
};

TEST_F(SchedulerFixture, NothingIsDueUntilRequested) {
    EXPECT_FALSE(scheduler.deadline());
    EXPECT_FALSE(scheduler.take_due(now + 1h));
    EXPECT_EQ(wakes, 0);
}

TEST_F(SchedulerFixture, TheEarliestRequestWinsAndIsTakenOnce) {
    scheduler.request_after(80ms);
    scheduler.request_after(16ms);
    scheduler.request_after(800ms);  // later than the pending one: no change, no wake
    EXPECT_EQ(scheduler.deadline(), now + 16ms);
    // The 80 ms request sets the first deadline and the 16 ms one moves it earlier, one wake each.
    EXPECT_EQ(wakes, 2);

    EXPECT_FALSE(scheduler.take_due(now + 15ms));
    EXPECT_TRUE(scheduler.take_due(now + 16ms));
    // Taking a due deadline clears it.
    EXPECT_FALSE(scheduler.deadline());
    EXPECT_FALSE(scheduler.take_due(now + 1s));
}

TEST_F(SchedulerFixture, RequestNowIsDueAtOnce) {
    scheduler.request_after(1s);
    scheduler.request_now();
    EXPECT_EQ(scheduler.deadline(), now);
    EXPECT_TRUE(scheduler.take_due(now));
}

TEST_F(SchedulerFixture, WorkersMayRequestConcurrently) {
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i) {
        workers.emplace_back([this, i] {
            for (int n = 0; n < 200; ++n) scheduler.request_after(std::chrono::milliseconds(10 + i));
        });
    }
    for (auto& worker : workers) worker.join();
    // The 8 workers send 1600 requests, and worker 0's 10 ms is the smallest, so the deadline must
    // land there whatever the interleaving.
    EXPECT_EQ(scheduler.deadline(), now + 10ms);
}

}  // namespace
