/*
 * Tests animate_value and animate_rect against a memory and clock with no window. A value eases
 * toward its target over a duration set by the motion level, and only Lively springs past it. Off
 * makes every change instant. A retarget continues from the current value, and a target that is
 * not finite lands at once. A running animation asks for a frame through the repaint callback; one
 * at rest asks for none.
 */
#include "app/motion/animate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/motion/motion_level.hpp"

namespace {

using app::motion::MotionLevel;

// The widgets' memory and clock without any window.
struct Animation {
    app::ui_memory::UiMemory memory;
    std::vector<double> repaints;
    // memory and repaints are declared first so they already exist when the context is built. The
    // clock starts at 50, and the callback records each repaint delay it is asked for.
    app::motion::MotionContext context{memory, 50.0, [this](double seconds) { repaints.push_back(seconds); }};
    app::ui_memory::Key id = app::ui_memory::key("test_value");

    // Sets the clock and samples the one key; the first call for a key places it at rest on its
    // target.
    float at(double time, float target, bool spring = false) {
        context.now = time;
        return app::motion::animate_value(context, id, target, spring);
    }
};

// A first sample lands on its target, so nothing animates.
TEST(AnimateValue, StartsAtRestOnItsTargetAndAsksForNoFrame) {
    Animation animation;
    EXPECT_EQ(animation.at(50.0, 1.0f), 1.0f);
    EXPECT_EQ(animation.at(50.1, 1.0f), 1.0f);
    EXPECT_TRUE(animation.repaints.empty());
}

// With no stored level the timing matches Lively: 0.19 s to settle, or 0.32 s with a spring that
// overshoots but stays under 1.3. Calm takes 0.15 s and never springs. A retarget in the same
// instant still returns the old value 0. While running, the last repaint request is 0.0, asking
// for the next frame. At the settle time the value is exactly the target and no frame is
// requested.
TEST(AnimateValue, UsesTheLevelsDurationsAndLivelyWhenNoneIsStored) {
    struct Case {
        std::optional<MotionLevel> level;
        bool spring;
        double settle_seconds;
        bool overshoots;
    };
    const Case cases[] = {
        {std::nullopt, false, 0.19, false},      {MotionLevel::Lively, false, 0.19, false},
        {MotionLevel::Lively, true, 0.32, true}, {MotionLevel::Calm, false, 0.15, false},
        {MotionLevel::Calm, true, 0.15, false},  // only Lively springs
    };
    for (const Case& c : cases) {
        Animation animation;
        if (c.level) app::motion::set_motion_level(animation.memory, *c.level);
        animation.at(50.0, 0.0f, c.spring);
        EXPECT_EQ(animation.at(50.0, 1.0f, c.spring), 0.0f);
        float highest = 0.0f;
        for (double t = 0.01; t < c.settle_seconds - 0.005; t += 0.01) {
            const float value = animation.at(50.0 + t, 1.0f, c.spring);
            EXPECT_LT(value, c.overshoots ? 1.3f : 1.0f);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(highest > 1.0f, c.overshoots);
        EXPECT_FALSE(animation.repaints.empty()) << "a running animation asks for the next frame";
        EXPECT_EQ(animation.repaints.back(), 0.0);
        animation.repaints.clear();
        EXPECT_EQ(animation.at(50.0 + c.settle_seconds, 1.0f, c.spring), 1.0f);
        EXPECT_TRUE(animation.repaints.empty());
    }
}

// Off gives the target at once, even for a spring, and never asks for a frame.
TEST(AnimateValue, OffMakesEveryChangeInstantAndAsksForNoFrame) {
    Animation animation;
    app::motion::set_motion_level(animation.memory, MotionLevel::Off);
    animation.at(50.0, 0.0f);
    EXPECT_EQ(animation.at(50.0, 1.0f), 1.0f);
    EXPECT_EQ(animation.at(50.01, 0.0f, true), 0.0f);
    EXPECT_TRUE(animation.repaints.empty());
}

// At 0.095 s, half of 0.19 s, the value is 0.875, which is 1 − 0.5³. Retargeting to 0 then starts
// from 0.875 with no jump. It reaches 0 one full duration after the retarget.
TEST(AnimateValue, ARetargetContinuesFromWhereTheValueStands) {
    Animation animation;
    animation.at(50.0, 0.0f);
    animation.at(50.0, 1.0f);
    const float halfway = animation.at(50.095, 1.0f);
    EXPECT_NEAR(halfway, 0.875f, 1e-4f);
    EXPECT_EQ(animation.at(50.095, 0.0f), halfway) << "no jump when the target changes";
    const float later = animation.at(50.12, 0.0f);
    EXPECT_LT(later, halfway);
    EXPECT_GT(later, 0.0f);
    EXPECT_EQ(animation.at(50.095 + 0.19, 0.0f), 0.0f);
}

// Switching to Off mid-run snaps the running value to its target on the next sample.
TEST(AnimateValue, AChangedLevelAppliesToAnAnimationAlreadyRunning) {
    Animation animation;
    animation.at(50.0, 0.0f);
    animation.at(50.0, 1.0f);
    EXPECT_LT(animation.at(50.05, 1.0f), 1.0f);
    app::motion::set_motion_level(animation.memory, MotionLevel::Off);
    EXPECT_EQ(animation.at(50.06, 1.0f), 1.0f);
}

// An infinite or NaN target is returned as is. The next finite target, 2, also lands at once, and
// no frame is requested throughout.
TEST(AnimateValue, ATargetThatIsNotFiniteLandsAtOnce) {
    Animation animation;
    animation.at(50.0, 0.0f);
    EXPECT_EQ(animation.at(50.0, std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(animation.at(50.01, std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(animation.at(50.02, 2.0f), 2.0f);
    EXPECT_TRUE(animation.repaints.empty());
}

// From first to second, Min.x goes from 10 to 110 and the width from 40 to 80, while y stays put.
// At half the duration both have covered 0.875 of the way: 10 + 87.5 and 40 + 35. At 0.19 s the
// rect matches second exactly.
TEST(AnimateRect, SlidesAndResizesAtOnce) {
    Animation animation;
    animation.context.now = 50.0;
    const ImRect first(10.0f, 20.0f, 50.0f, 22.0f);
    const ImRect second(110.0f, 20.0f, 190.0f, 22.0f);
    const ImRect at_rest = app::motion::animate_rect(animation.context, animation.id, first);
    EXPECT_EQ(at_rest.Min.x, 10.0f);
    EXPECT_EQ(at_rest.Max.x, 50.0f);
    EXPECT_EQ(app::motion::animate_rect(animation.context, animation.id, second).Min.x, 10.0f);
    animation.context.now = 50.095;
    const ImRect moving = app::motion::animate_rect(animation.context, animation.id, second);
    EXPECT_NEAR(moving.Min.x, 10.0f + 100.0f * 0.875f, 1e-3f);
    EXPECT_NEAR(moving.GetWidth(), 40.0f + 40.0f * 0.875f, 1e-3f);
    EXPECT_EQ(moving.Min.y, 20.0f);
    animation.context.now = 50.19;
    const ImRect arrived = app::motion::animate_rect(animation.context, animation.id, second);
    EXPECT_EQ(arrived.Min.x, 110.0f);
    EXPECT_EQ(arrived.Max.x, 190.0f);
}

}  // namespace
