#pragma once

// Channels between the UI thread and worker threads. A channel is unbounded
// or holds at most `capacity` values; any number of copyable senders feed one
// move-only receiver. The UI side never blocks (try_send, try_recv); workers
// may block (send waits for room on a bounded channel, recv waits for a value).
// The *_unless_busy forms do not wait even for the lock a worker holds for a
// moment while it sends or takes a value: preempted on a busy machine, it
// could hold the lock for a whole time slice.
// A channel closes when every sender or the receiver is gone: values already
// queued are still received, then the receiver reports Disconnected; senders
// report Disconnected as soon as the receiver is gone. A moved-from end must
// not be used again.

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace base {

enum class SendError { Full, Disconnected };
enum class RecvError { Empty, Disconnected };

namespace channel_detail {

template <typename T>
struct State {
    explicit State(std::optional<std::size_t> limit) : capacity(limit) {}

    std::mutex mutex;
    std::condition_variable not_empty;  // receiver waits here
    std::condition_variable not_full;   // senders of a bounded channel wait here
    std::deque<T> queue;
    std::optional<std::size_t> capacity;  // none: unbounded
    std::size_t senders = 1;
    bool receiver_alive = true;

    bool full() const { return capacity && queue.size() >= *capacity; }
};

}  // namespace channel_detail

template <typename T>
class Sender;
template <typename T>
class Receiver;

namespace channel_detail {
template <typename T>
std::pair<Sender<T>, Receiver<T>> make(std::optional<std::size_t> capacity);
}

template <typename T>
class Sender {
public:
    Sender(const Sender& other) : state_(other.state_) { add_sender(); }
    Sender(Sender&& other) noexcept = default;
    Sender& operator=(const Sender& other) {
        if (this != &other) {
            Sender copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Sender& operator=(Sender&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Sender() { release(); }

    // Never waits: fails with Full when a bounded channel holds `capacity`
    // values, with Disconnected when the receiver is gone. The value is
    // dropped on failure.
    std::expected<void, SendError> try_send(T value) const {
        std::unique_lock lock(state_->mutex);
        return push(lock, std::move(value));
    }

    // try_send for a thread that must not wait even for the channel's lock,
    // which the receiver holds for a moment while it takes a value: fails with
    // Full while the lock is taken.
    std::expected<void, SendError> try_send_unless_busy(T value) const {
        std::unique_lock lock(state_->mutex, std::try_to_lock);
        if (!lock.owns_lock()) return std::unexpected(SendError::Full);
        return push(lock, std::move(value));
    }

    // Waits while a bounded channel is full; fails only with Disconnected,
    // also when the receiver goes away during the wait.
    std::expected<void, SendError> send(T value) const {
        std::unique_lock lock(state_->mutex);
        state_->not_full.wait(lock, [&] { return !state_->receiver_alive || !state_->full(); });
        if (!state_->receiver_alive) return std::unexpected(SendError::Disconnected);
        state_->queue.push_back(std::move(value));
        lock.unlock();
        state_->not_empty.notify_one();
        return {};
    }

private:
    friend std::pair<Sender<T>, Receiver<T>> channel_detail::make<T>(std::optional<std::size_t>);

    explicit Sender(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}

    std::expected<void, SendError> push(std::unique_lock<std::mutex>& lock, T value) const {
        if (!state_->receiver_alive) return std::unexpected(SendError::Disconnected);
        if (state_->full()) return std::unexpected(SendError::Full);
        state_->queue.push_back(std::move(value));
        lock.unlock();
        state_->not_empty.notify_one();
        return {};
    }

    void add_sender() {
        std::lock_guard lock(state_->mutex);
        ++state_->senders;
    }

    void release() {
        if (!state_) return;
        bool last = false;
        {
            std::lock_guard lock(state_->mutex);
            last = --state_->senders == 0;
        }
        if (last) state_->not_empty.notify_all();
        state_.reset();
    }

    std::shared_ptr<channel_detail::State<T>> state_;
};

template <typename T>
class Receiver {
public:
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    Receiver(Receiver&& other) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Receiver() { release(); }

    // Never waits: a queued value, else Empty while a sender remains, else
    // Disconnected.
    std::expected<T, RecvError> try_recv() {
        std::unique_lock lock(state_->mutex);
        return take(lock);
    }

    // try_recv for a thread that must not wait even for the channel's lock,
    // which a sender holds for a moment while it queues a value: Empty while
    // the lock is taken. A sender that then asks for another look (a repaint)
    // loses nothing.
    std::expected<T, RecvError> try_recv_unless_busy() {
        std::unique_lock lock(state_->mutex, std::try_to_lock);
        if (!lock.owns_lock()) return std::unexpected(RecvError::Empty);
        return take(lock);
    }

    // Waits for a value; Disconnected once the queue is empty and every
    // sender is gone.
    std::expected<T, RecvError> recv() {
        std::unique_lock lock(state_->mutex);
        state_->not_empty.wait(lock, [&] { return !state_->queue.empty() || state_->senders == 0; });
        if (state_->queue.empty()) return std::unexpected(RecvError::Disconnected);
        return pop(lock);
    }

private:
    friend std::pair<Sender<T>, Receiver<T>> channel_detail::make<T>(std::optional<std::size_t>);

    explicit Receiver(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}

    std::expected<T, RecvError> take(std::unique_lock<std::mutex>& lock) {
        if (state_->queue.empty()) {
            return std::unexpected(state_->senders == 0 ? RecvError::Disconnected : RecvError::Empty);
        }
        return pop(lock);
    }

    T pop(std::unique_lock<std::mutex>& lock) {
        T value = std::move(state_->queue.front());
        state_->queue.pop_front();
        const bool bounded = state_->capacity.has_value();
        lock.unlock();
        if (bounded) state_->not_full.notify_one();
        return value;
    }

    void release() {
        if (!state_) return;
        std::deque<T> dropped;  // destroyed outside the lock
        {
            std::lock_guard lock(state_->mutex);
            state_->receiver_alive = false;
            dropped.swap(state_->queue);
        }
        state_->not_full.notify_all();
        state_.reset();
    }

    std::shared_ptr<channel_detail::State<T>> state_;
};

template <typename T>
std::pair<Sender<T>, Receiver<T>> channel_detail::make(std::optional<std::size_t> capacity) {
    auto state = std::make_shared<State<T>>(capacity);
    return {Sender<T>(state), Receiver<T>(state)};
}

// A channel without a limit: try_send fails only when the receiver is gone.
template <typename T>
std::pair<Sender<T>, Receiver<T>> channel() {
    return channel_detail::make<T>(std::nullopt);
}

// A channel holding at most `capacity` values (at least 1).
template <typename T>
std::pair<Sender<T>, Receiver<T>> bounded_channel(std::size_t capacity) {
    if (capacity == 0) {
        std::fputs("A bounded channel holds at least one value\n", stderr);
        std::abort();
    }
    return channel_detail::make<T>(capacity);
}

}  // namespace base
