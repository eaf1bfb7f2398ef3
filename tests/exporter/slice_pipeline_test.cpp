#include "exporter/slice_pipeline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using compositor::RgbaBitmap;
using exporter::EncodedSlice;

exporter::ExportPlan plan_of(std::uint32_t width, std::uint32_t slice_height, std::uint32_t slices) {
    exporter::ExportPlan plan;
    plan.output_width = width;
    plan.slice_height = slice_height;
    plan.output_height = slice_height * slices;
    plan.slice_count = slices;
    return plan;
}

// Where the steps of one run fail; none by default.
struct Faults {
    std::optional<std::uint32_t> render = std::nullopt;
    std::optional<std::uint32_t> encode = std::nullopt;
    std::optional<std::uint32_t> encode_throws = std::nullopt;
    std::optional<std::uint32_t> stage = std::nullopt;
};

// Steps that stand for the export's: slice k renders as one pixel holding k
// and encodes as one part of bytes {k}. The first slice's encoding waits until
// that of the last slice rendered while it is in flight is done, so that
// encodings running side by side finish out of order.
struct Recorder {
    Faults faults;
    std::uint32_t last;
    std::vector<std::uint32_t> staged;
    std::uint32_t rendered = 0;
    std::size_t most_in_flight = 0;

    std::mutex mutex;
    std::condition_variable last_encoded;
    bool last_done = false;

    Recorder(Faults f, std::uint32_t slices, unsigned in_flight)
        : faults(f), last(std::min(std::min(slices, in_flight), faults.render.value_or(slices)) - 1) {}

    exporter::SliceSteps steps() {
        return {[this](std::uint32_t k) -> base::Result<RgbaBitmap> {
                    most_in_flight = std::max<std::size_t>(most_in_flight, rendered - staged.size() + 1);
                    ++rendered;
                    if (faults.render == k) return base::fail("render " + std::to_string(k));
                    RgbaBitmap slice = RgbaBitmap::zeroed(1, 1);
                    slice.pixels[0] = static_cast<std::uint8_t>(k);
                    return slice;
                },
                [this](const RgbaBitmap& slice) {
                    const std::uint32_t k = slice.pixels[0];
                    if (k == last) {
                        std::lock_guard lock(mutex);
                        last_done = true;
                        last_encoded.notify_all();
                    }
                    if (k == 0) {
                        // A safety net, not a measure: the order is checked either way.
                        std::unique_lock lock(mutex);
                        last_encoded.wait_for(lock, std::chrono::seconds(20), [&] { return last_done; });
                    }
                    if (faults.encode_throws == k) throw std::runtime_error("thrown " + std::to_string(k));
                    EncodedSlice encoded;
                    encoded.parts.push_back({{static_cast<std::uint8_t>(k)}, 1, 1});
                    if (faults.encode == k) encoded.outcome = base::fail("encode " + std::to_string(k));
                    return encoded;
                },
                [this](EncodedSlice encoded) -> base::Result<void> {
                    const std::uint32_t k = encoded.parts.at(0).bytes.at(0);
                    if (faults.stage == k) return base::fail("stage " + std::to_string(k));
                    staged.push_back(k);
                    return std::move(encoded.outcome);
                }};
    }
};

TEST(SlicePipeline, StagesInSliceOrderAndStopsAtTheFirstFailureInThatOrder) {
    struct Case {
        const char* name;
        Faults faults;
        std::vector<std::uint32_t> staged;
        std::string error;  // empty: success
    };
    const std::vector<Case> cases = {
        {"no fault", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ""},
        {"render", {.render = 6}, {0, 1, 2, 3, 4, 5}, "render 6"},
        {"encode, parts before the error staged", {.encode = 2}, {0, 1, 2}, "encode 2"},
        {"stage", {.stage = 1}, {0}, "stage 1"},
        {"the first slice", {.encode = 0}, {0}, "encode 0"},
        {"the last slice", {.encode = 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "encode 9"},
        // A later slice's failure, met first, gives way to an earlier one's.
        {"encode before render", {.render = 5, .encode = 3}, {0, 1, 2, 3}, "encode 3"},
        {"stage before encode", {.encode = 4, .stage = 2}, {0, 1}, "stage 2"},
    };
    for (const Case& c : cases) {
        for (const unsigned in_flight : {1u, 4u, 8u}) {
            SCOPED_TRACE(std::string(c.name) + ", in flight " + std::to_string(in_flight));
            Recorder recorder(c.faults, 10, in_flight);
            const auto done = exporter::run_slice_pipeline(plan_of(800, 1280, 10), recorder.steps(), in_flight);
            EXPECT_EQ(recorder.staged, c.staged);
            if (c.error.empty()) {
                EXPECT_TRUE(done.has_value()) << done.error().message();
            } else {
                ASSERT_FALSE(done.has_value());
                EXPECT_EQ(done.error().message(), c.error);
            }
        }
    }
}

TEST(SlicePipeline, AnExceptionWhileEncodingIsRaisedInSliceOrder) {
    for (const Faults faults : {Faults{.encode_throws = 3}, Faults{.render = 7, .encode_throws = 3}}) {
        Recorder recorder(faults, 10, exporter::max_slices_in_flight);
        EXPECT_THROW((void)exporter::run_slice_pipeline(plan_of(800, 1280, 10), recorder.steps()), std::runtime_error);
        EXPECT_EQ(recorder.staged, (std::vector<std::uint32_t>{0, 1, 2}));
    }
}

TEST(SlicePipeline, SlicesInFlightHoldAtMostOneLargestSliceOfPixels) {
    struct Case {
        std::uint32_t width;
        std::uint32_t slice_height;
        unsigned max_in_flight;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {800, 1280, 8, 8},                       // small slices: as many as there are threads
        {800, 1280, 3, 3},  {4000, 4000, 8, 2},  // two of 16,000,000 pixels fill the budget exactly
        {8000, 4000, 8, 1},                      // the largest slice goes alone
        {8192, 2000, 8, 1},                      // two would pass the budget by 768,000 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.slice_height));
        Recorder recorder({}, 12, 1);  // no slice waits on another
        ASSERT_TRUE(
            exporter::run_slice_pipeline(plan_of(c.width, c.slice_height, 12), recorder.steps(), c.max_in_flight));
        EXPECT_EQ(recorder.most_in_flight, c.expected);
        EXPECT_EQ(recorder.staged.size(), 12u);
    }
}

}  // namespace
