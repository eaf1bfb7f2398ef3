#include "app/previews/quality_governor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/previews/preview_state.hpp"

namespace {

using app::previews::FrameActivity;
using app::previews::govern_quality;
using app::previews::PreviewQuality;
using app::previews::PreviewState;

constexpr double frame_step = 1.0 / 60.0;

// Frames one 60th of a second apart, from `start`, each with the previous
// frame's time given; returns the quality after each.
std::vector<PreviewQuality> run(PreviewState& previews, const std::vector<std::optional<float>>& times,
                                double start = 10.0, bool active = false) {
    std::vector<PreviewQuality> seen;
    double now = start;
    for (const auto& t : times) {
        static_cast<void>(govern_quality(previews, FrameActivity{now, t, active}));
        seen.push_back(previews.quality);
        now += frame_step;
    }
    return seen;
}

TEST(QualityGovernor, SlowFramesLowerTheQualityOneStep) {
    using Q = PreviewQuality;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::vector<std::optional<float>> times;
        std::vector<Q> want;
    };
    const Case cases[] = {
        {{0.03f, 0.03f, 0.03f}, {Q::Full, Q::Full, Q::Reduced}},
        {{0.06f, 0.06f}, {Q::Full, Q::Reduced}},
        // A fast frame takes one count off: 1, 2, 1, 2, 3.
        {{0.03f, 0.03f, 0.01f, 0.03f, 0.03f}, {Q::Full, Q::Full, Q::Full, Q::Full, Q::Reduced}},
        // Absent, infinite and NaN frame times count as fast.
        {{0.06f, std::nullopt, inf, nan, 0.03f}, {Q::Full, Q::Full, Q::Full, Q::Full, Q::Full}},
        // Six counts go two steps; Low stays Low.
        {{0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f}, {Q::Full, Q::Reduced, Q::Reduced, Q::Low, Q::Low, Q::Low}},
    };
    for (const Case& c : cases) {
        PreviewState previews;
        EXPECT_EQ(run(previews, c.times), c.want);
    }
}

TEST(QualityGovernor, RaisesOneStepAtATimeOnceIdleAndTheHoldHasPassed) {
    PreviewState previews;
    // A drag on slow frames: Low at t = 10.05, the last slow frame at 10.10.
    run(previews, {0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f}, 10.0, true);
    ASSERT_EQ(previews.quality, PreviewQuality::Low);
    const double last_slow = 10.0 + 6 * frame_step;
    const double last_active = last_slow;

    // The drag ends; fast frames follow.
    const auto at = [&](double now) {
        const bool wake = govern_quality(previews, FrameActivity{now, 0.01f, false});
        return std::pair{previews.quality, wake};
    };
    EXPECT_EQ(at(last_active + 0.7).first, PreviewQuality::Low);  // idle long enough, still held
    EXPECT_EQ(at(last_slow + 1.49).first, PreviewQuality::Low);
    const double first_raise = last_slow + 1.501;
    EXPECT_EQ(at(first_raise).first, PreviewQuality::Reduced);
    EXPECT_EQ(at(first_raise + 0.79).first, PreviewQuality::Reduced);
    const auto [second, wake] = at(first_raise + 0.801);
    EXPECT_EQ(second, PreviewQuality::Full);
    EXPECT_FALSE(wake) << "nothing to wait for at full quality";
}

TEST(QualityGovernor, AHeldButtonKeepsTheQualityLowered) {
    PreviewState previews;
    run(previews, {0.06f, 0.06f}, 10.0, true);
    ASSERT_EQ(previews.quality, PreviewQuality::Reduced);
    std::vector<std::optional<float>> fast(600, 0.005f);  // ten seconds of fast frames
    const auto seen = run(previews, fast, 10.1, true);
    EXPECT_EQ(seen.back(), PreviewQuality::Reduced);
    run(previews, {0.005f}, 10.1 + 10.0 + 0.6, false);
    EXPECT_EQ(previews.quality, PreviewQuality::Full);
}

TEST(QualityGovernor, WakeUpsStopAfterFourIdleTicks) {
    PreviewState previews;
    // Idle frames that are themselves slow keep the quality lowered.
    std::vector<bool> wakes;
    double now = 10.0;
    for (int frame = 0; frame < 8; ++frame) {
        wakes.push_back(govern_quality(previews, FrameActivity{now, 0.06f, false}));
        now += 0.8;
    }
    ASSERT_NE(previews.quality, PreviewQuality::Full);
    // Lowered from frame 1 on; ticks are counted from frame 2: 1, 2, 3, 4...
    EXPECT_EQ(wakes, (std::vector<bool>{false, true, true, true, true, false, false, false}));
    EXPECT_EQ(previews.settle_ticks, 6u);

    // Input starts the count again.
    EXPECT_TRUE(govern_quality(previews, FrameActivity{now, 0.06f, true}));
    EXPECT_EQ(previews.settle_ticks, 0u);
}

}  // namespace
