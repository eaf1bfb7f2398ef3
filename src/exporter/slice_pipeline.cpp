#include "exporter/slice_pipeline.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "base/channel.hpp"

namespace exporter {
namespace {

// What an encoding thread hands back.
struct EncodeOutcome {
    EncodedSlice encoded;
    std::exception_ptr thrown;
};

using EncodeStep = std::function<EncodedSlice(const compositor::RgbaBitmap&)>;

EncodeOutcome encode_guarded(const EncodeStep& encode, const compositor::RgbaBitmap& slice) {
    EncodeOutcome outcome;
    try {
        outcome.encoded = encode(slice);
    } catch (...) {
        outcome.thrown = std::current_exception();
    }
    return outcome;
}

base::Result<void> stage_outcome(const SliceSteps& steps, EncodeOutcome outcome) {
    if (outcome.thrown) std::rethrow_exception(outcome.thrown);
    return steps.stage(std::move(outcome.encoded));
}

// A slice being encoded. Declared before the thread, the receiver outlives it:
// dropping a slice joins its thread first.
struct SliceInFlight {
    base::Receiver<EncodeOutcome> result;
    std::uint64_t pixels = 0;
    std::jthread worker;
};

// The slices in flight, oldest first; staged in that order.
class InFlight {
public:
    explicit InFlight(const SliceSteps& steps) : steps_(steps) {}

    [[nodiscard]] bool empty() const { return slices_.empty(); }
    [[nodiscard]] std::size_t size() const { return slices_.size(); }
    [[nodiscard]] std::uint64_t pixels() const { return pixels_; }

    // Starts encoding `slice`, counted as `pixels`, on a thread of its own;
    // false when no thread could be started, leaving `slice` as it was.
    bool start(compositor::RgbaBitmap& slice, std::uint64_t pixels) {
        auto [sender, receiver] = base::bounded_channel<EncodeOutcome>(1);
        // Shared only until the thread has started: from then on it is the thread's alone.
        auto owned = std::make_shared<compositor::RgbaBitmap>(std::move(slice));
        slices_.push_back(SliceInFlight{std::move(receiver), pixels, {}});
        try {
            slices_.back().worker = std::jthread([sender = std::move(sender), encode = steps_.encode, owned]() mutable {
                EncodeOutcome outcome = encode_guarded(encode, *owned);
                owned.reset();
                (void)sender.send(std::move(outcome));  // fails only once the export has given up
            });
        } catch (const std::system_error&) {
            slices_.pop_back();
            slice = std::move(*owned);
            return false;
        }
        pixels_ += pixels;
        return true;
    }

    // Waits for the oldest slice's encoding and stages it.
    base::Result<void> stage_oldest() {
        SliceInFlight oldest = std::move(slices_.front());
        slices_.pop_front();
        pixels_ -= oldest.pixels;
        auto outcome = oldest.result.recv();
        if (!outcome) return base::fail("Slice encoding thread ended without a result");
        return stage_outcome(steps_, std::move(*outcome));
    }

    base::Result<void> stage_all() {
        while (!slices_.empty()) {
            if (auto staged = stage_oldest(); !staged) return staged;
        }
        return {};
    }

private:
    const SliceSteps& steps_;
    std::deque<SliceInFlight> slices_;
    std::uint64_t pixels_ = 0;
};

}  // namespace

base::Result<void> run_slice_pipeline(const ExportPlan& plan, const SliceSteps& steps, unsigned max_in_flight) {
    max_in_flight = std::max(1u, max_in_flight);
    InFlight in_flight(steps);
    for (std::uint32_t k = 0; k < plan.slice_count; ++k) {
        const std::uint32_t top = k * plan.slice_height;
        const std::uint64_t pixels =
            std::uint64_t{plan.output_width} * std::min(plan.slice_height, plan.output_height - top);
        while (!in_flight.empty() &&
               (in_flight.size() >= max_in_flight || in_flight.pixels() + pixels > max_pixels_in_flight)) {
            if (auto staged = in_flight.stage_oldest(); !staged) return staged;
        }
        auto slice = steps.render(k);
        if (!slice) {
            // The slices above come first, their errors included.
            if (auto staged = in_flight.stage_all(); !staged) return staged;
            return std::unexpected(std::move(slice.error()));
        }
        if (in_flight.start(*slice, pixels)) continue;
        // No thread to be had: this slice is done here, after those above.
        if (auto staged = in_flight.stage_all(); !staged) return staged;
        if (auto staged = stage_outcome(steps, encode_guarded(steps.encode, *slice)); !staged) return staged;
    }
    return in_flight.stage_all();
}

}  // namespace exporter
