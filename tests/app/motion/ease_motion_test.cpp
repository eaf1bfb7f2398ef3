/*
 * Checks ease_motion against known values. A track holds a start time and a from and a to value.
 * Each call takes the current time, a duration and whether to use the spring, and returns the
 * eased value and whether it is still running.
 */
#include "app/motion/ease_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::motion::ease_motion;
using app::motion::MotionTrack;

TEST(EaseMotion, OrdinaryEaseIsACubicEaseOut) {
    const MotionTrack track{10.0, 0.0f, 1.0f};
    struct Case {
        double elapsed;
        float value;
        bool running;
    };
    // At a quarter of the 0.19 s (0.0475) the cubic ease-out gives 1 - 0.75³. At half (0.095) it
    // gives 1 - 0.5³ = 0.875. At the full duration and after it, the value is 1 and the track is
    // no longer running.
    const Case cases[] = {
        {0.0, 0.0f, true},     {0.0475, 1.0f - 0.75f * 0.75f * 0.75f, true},
        {0.095, 0.875f, true}, {0.19, 1.0f, false},
        {5.0, 1.0f, false},    {-1.0, 0.0f, true},  // a clock behind the start counts as the start
    };
    for (const Case& c : cases) {
        // The track starts at time 10, so the cases are offsets from that start.
        const auto eased = ease_motion(track, 10.0 + c.elapsed, 0.19f, false);
        EXPECT_NEAR(eased.value, c.value, 1e-5f) << c.elapsed;
        EXPECT_EQ(eased.running, c.running) << c.elapsed;
    }
}

TEST(EaseMotion, SpringOvershootsAndSettlesInTheLivelyTime) {
    const MotionTrack press{0.0, 0.0f, 1.0f};
    // 0.09 s into a 0.32 s spring, the value overshoots to about 1.24 on its way to 1.
    const auto held = ease_motion(press, 0.09, 0.32f, true);
    EXPECT_NEAR(held.value, 1.24f, 0.005f);
    EXPECT_TRUE(held.running);
    // A press scale of 1 - 0.03 × value shrinks to about 0.963 during the overshoot.
    EXPECT_NEAR(1.0f - 0.03f * held.value, 0.963f, 0.0005f);
    const auto settled = ease_motion(press, 0.32, 0.32f, true);
    EXPECT_EQ(settled.value, 1.0f);
    EXPECT_FALSE(settled.running);

    const MotionTrack release{0.0, 1.0f, 0.0f};
    const auto swing = ease_motion(release, 0.09, 0.32f, true);
    EXPECT_NEAR(swing.value, -0.24f, 0.005f);
    // On release the spring swings below zero, so the same formula grows the scale past 1, to
    // about 1.007.
    EXPECT_NEAR(1.0f - 0.03f * swing.value, 1.007f, 0.0005f);
    EXPECT_EQ(ease_motion(release, 0.32, 0.32f, true).value, 0.0f);
}

// With a zero duration, or with from equal to to, the value is final at once and nothing keeps
// running.
TEST(EaseMotion, NothingRunsWithoutADurationOrADistance) {
    EXPECT_EQ(ease_motion({0.0, 0.0f, 1.0f}, 0.05, 0.0f, false).value, 1.0f);
    EXPECT_FALSE(ease_motion({0.0, 0.0f, 1.0f}, 0.05, 0.0f, true).running);
    EXPECT_FALSE(ease_motion({0.0, 0.5f, 0.5f}, 0.05, 0.19f, false).running);
    EXPECT_EQ(ease_motion({0.0, 0.5f, 0.5f}, 0.05, 0.19f, false).value, 0.5f);
}

}  // namespace
