/*
 * Exercises the channel in both its unbounded and bounded forms. The tests cover
 * first-in-first-out order, Empty versus Disconnected depending on whether any sender is left, and
 * senders failing once the receiver is gone. They also cover blocking send and recv across
 * threads, and the unless-busy forms that give up rather than wait for the lock. Senders are
 * counted: a copy adds one, and moving a sender into a scope that ends drops it. Gate lets a test
 * hold a worker in the middle of a send.
 */
#include "base/channel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A value whose move waits for the test's word once armed: moved into the
// queue by a sending worker, it holds the channel's lock meanwhile.
struct Gate {
    Gate() = default;
    Gate(std::atomic<bool>& in, std::atomic<bool>& go) : inside(&in), open(&go) {}
    // A move takes both pointers and leaves the source unarmed. If the moved value is armed, the
    // move raises inside and then spins until open is set.
    Gate(Gate&& other) noexcept
        : inside(std::exchange(other.inside, nullptr)), open(std::exchange(other.open, nullptr)) {
        // A default or already-moved Gate moves without waiting, so the test's own sends of Gate()
        // never block.
        if (inside == nullptr) return;
        inside->store(true);
        while (!open->load()) std::this_thread::yield();
    }
    Gate& operator=(Gate&&) = delete;

    std::atomic<bool>* inside = nullptr;
    std::atomic<bool>* open = nullptr;
};

TEST(Channel, UnboundedKeepsOrderAndReportsEmptyWhileASenderRemains) {
    auto [tx, rx] = base::channel<int>();
    // A fresh channel whose sender is still alive reports Empty, not Disconnected.
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Empty);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(tx.try_send(i).has_value());
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(rx.try_recv().value(), i);
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Empty);
}

TEST(Channel, BoundedTrySendFailsWhenFullAndRecoversAfterARecv) {
    auto [tx, rx] = base::bounded_channel<std::string>(2);
    EXPECT_TRUE(tx.try_send("a").has_value());
    EXPECT_TRUE(tx.try_send("b").has_value());
    // Two values fill a capacity of two, so the third is refused as Full and is not queued; that
    // is why d comes straight after b.
    EXPECT_EQ(tx.try_send("c").error(), base::SendError::Full);
    EXPECT_EQ(rx.try_recv().value(), "a");
    EXPECT_TRUE(tx.try_send("d").has_value());
    EXPECT_EQ(rx.try_recv().value(), "b");
    EXPECT_EQ(rx.try_recv().value(), "d");
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Empty);
}

TEST(Channel, QueuedValuesOutliveTheLastSenderThenDisconnected) {
    auto [tx, rx] = base::channel<int>();
    {
        const base::Sender<int> copy = tx;
        ASSERT_TRUE(copy.try_send(1).has_value());
    }
    // One sender remains after the copy is gone.
    EXPECT_EQ(rx.try_recv().value(), 1);
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Empty);
    ASSERT_TRUE(tx.try_send(2).has_value());
    { auto gone = std::move(tx); }
    EXPECT_EQ(rx.try_recv().value(), 2);
    // Once the queue is drained and no sender is left, both try_recv and the blocking recv report
    // Disconnected instead of waiting.
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Disconnected);
    EXPECT_EQ(rx.recv().error(), base::RecvError::Disconnected);
}

TEST(Channel, SendersFailOnceTheReceiverIsGoneAndQueuedValuesAreFreed) {
    auto [tx, rx] = base::bounded_channel<std::shared_ptr<int>>(1);
    auto payload = std::make_shared<int>(7);
    ASSERT_TRUE(tx.try_send(payload).has_value());
    // The count of 2 is the test's pointer plus the queued copy; dropping the receiver frees the
    // queued copy and leaves 1.
    EXPECT_EQ(payload.use_count(), 2);
    { auto gone = std::move(rx); }
    EXPECT_EQ(payload.use_count(), 1);
    EXPECT_EQ(tx.try_send(payload).error(), base::SendError::Disconnected);
    EXPECT_EQ(tx.send(payload).error(), base::SendError::Disconnected);
}

TEST(Channel, CopyAssignedSendersCountOnce) {
    auto [tx, rx] = base::channel<int>();
    auto [other_tx, other_rx] = base::channel<int>();
    base::Sender<int> extra = other_tx;
    extra = tx;  // releases its hold on the other channel
    { auto gone = std::move(other_tx); }
    EXPECT_EQ(other_rx.try_recv().error(), base::RecvError::Disconnected);
    { auto gone = std::move(tx); }
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Empty);
    { auto gone = std::move(extra); }
    EXPECT_EQ(rx.try_recv().error(), base::RecvError::Disconnected);
}

TEST(Channel, BlockingRecvGetsEveryValueFromManyWorkers) {
    constexpr int workers = 4;
    constexpr int per_worker = 500;
    auto [tx, rx] = base::bounded_channel<int>(3);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        // Each worker owns its own copy of the sender, and with a capacity of 3 the workers block
        // in send whenever the receiver falls behind.
        threads.emplace_back([sender = tx, w] {
            for (int i = 0; i < per_worker; ++i) ASSERT_TRUE(sender.send(w * per_worker + i).has_value());
        });
    }
    { auto gone = std::move(tx); }
    // recv keeps yielding values until every sender copy, each held by a worker, is gone; its
    // error then ends the loop.
    std::set<int> seen;
    while (auto value = rx.recv()) seen.insert(*value);
    for (auto& t : threads) t.join();
    // 2000 distinct values with a smallest of 0 and a largest of 1999 means every value arrived
    // exactly once.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(workers * per_worker));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), workers * per_worker - 1);
}

TEST(Channel, BlockedSendWakesWhenTheReceiverGoes) {
    auto [tx, rx] = base::bounded_channel<int>(1);
    ASSERT_TRUE(tx.try_send(1).has_value());
    std::atomic<bool> started = false;
    std::optional<base::SendError> outcome;
    // The worker holds a copy of the sender, and tx is still alive as well, so the receiver is the
    // only side that goes away.
    std::thread worker([&, sender = tx] {
        started = true;
        auto sent = sender.send(2);  // waits: the channel is full
        if (!sent) outcome = sent.error();
    });
    while (!started) std::this_thread::yield();
    { auto gone = std::move(rx); }
    worker.join();
    // Dropping the receiver wakes the blocked send with Disconnected, and the value 2 is not
    // delivered.
    EXPECT_EQ(outcome, base::SendError::Disconnected);
}

TEST(Channel, BlockedRecvWakesWhenTheLastSenderGoes) {
    auto [tx, rx] = base::channel<int>();
    std::optional<base::RecvError> outcome;
    // The receiver moves into the worker, whose recv waits on an empty channel until the only
    // sender is dropped.
    std::thread worker([&, receiver = std::move(rx)]() mutable {
        auto got = receiver.recv();
        if (!got) outcome = got.error();
    });
    { auto gone = std::move(tx); }
    worker.join();
    EXPECT_EQ(outcome, base::RecvError::Disconnected);
}

// A thread that must never wait on another does not wait for the lock a
// worker holds while it queues a value: the receiver finds nothing yet and a
// sender finds the channel full, both at once.
TEST(Channel, UnlessBusyFormsDoNotWaitForALockASenderHolds) {
    // A capacity of 4 leaves room in the queue, so the Full below can only come from the lock
    // being busy.
    auto [tx, rx] = base::bounded_channel<Gate>(4);
    std::atomic<bool> inside{false};
    std::atomic<bool> open{false};
    std::thread worker([&inside, &open, sender = tx] { ASSERT_TRUE(sender.send(Gate(inside, open))); });
    while (!inside.load()) std::this_thread::yield();

    // Both calls return at once while the worker is held inside its move.
    EXPECT_EQ(rx.try_recv_unless_busy().error(), base::RecvError::Empty);
    EXPECT_EQ(tx.try_send_unless_busy(Gate()).error(), base::SendError::Full);
    open.store(true);
    worker.join();
    // Once the worker has finished, the gated value is received, one default Gate is queued and
    // received, and the queue is empty again.
    EXPECT_TRUE(rx.try_recv_unless_busy().has_value());
    EXPECT_TRUE(tx.try_send_unless_busy(Gate()).has_value());
    EXPECT_TRUE(rx.try_recv_unless_busy().has_value());
    EXPECT_EQ(rx.try_recv_unless_busy().error(), base::RecvError::Empty);
}

TEST(ChannelDeathTest, ZeroCapacityIsABrokenInvariant) {
    // A zero capacity is refused at creation, and the death test matches the message given.
    EXPECT_DEATH(base::bounded_channel<int>(0), "A bounded channel holds at least one value");
}

}  // namespace
