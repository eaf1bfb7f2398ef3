/*
 * Tests the startup overlay at two levels. The pure timing function maps the overlay's age, the
 * motion level and a dismiss flag to a phase and an opacity. The input rule decides which input
 * dismisses the overlay. The frame-level tests run the overlay through the app driver: it asks for
 * frames while it shows, removes itself when it expires, and swallows both the press that
 * dismisses it and that press's later release.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>

#include "app/app_driver.hpp"
#include "app/frame/startup_overlay_timing.hpp"

namespace {

using app::frame::OverlayPhase;
using app::motion::MotionLevel;
using namespace std::chrono_literals;

TEST(StartupOverlayTiming, HoldsThenFadesThenGoes) {
    struct Case {
        float age;
        MotionLevel motion;
        OverlayPhase phase;
        float opacity;
    };
    // Lively: fully opaque until 0.55 s, then a quadratic fade (1 - t/0.3)^2 over 0.3 s, gone at
    // 0.85 s. At 0.7 s, t = 0.15, giving (1 - 0.5)^2 = 0.25. With motion off the overlay stays
    // opaque and expires at 0.35 s.
    const Case cases[] = {
        {0.0f, MotionLevel::Lively, OverlayPhase::Showing, 1.0f},
        {0.2f, MotionLevel::Lively, OverlayPhase::Showing, 1.0f},
        {0.55f, MotionLevel::Calm, OverlayPhase::Showing, 1.0f},
        {0.7f, MotionLevel::Lively, OverlayPhase::Showing, 0.25f},  // (1 - 0.5)^2
        {0.84f, MotionLevel::Lively, OverlayPhase::Showing, (1.0f - 0.29f / 0.3f) * (1.0f - 0.29f / 0.3f)},
        {0.85f, MotionLevel::Lively, OverlayPhase::Expired, 0.0f},
        {0.86f, MotionLevel::Lively, OverlayPhase::Expired, 0.0f},
        {0.2f, MotionLevel::Off, OverlayPhase::Showing, 1.0f},
        {0.34f, MotionLevel::Off, OverlayPhase::Showing, 1.0f},
        {0.35f, MotionLevel::Off, OverlayPhase::Expired, 0.0f},
    };
    for (const Case& c : cases) {
        const auto step = app::frame::overlay_step(c.age, c.motion, false);
        EXPECT_EQ(step.phase, c.phase) << c.age;
        EXPECT_NEAR(step.opacity, c.opacity, 1e-4f) << c.age;
    }
    // The dismiss flag wins over age: at 0.1 s the overlay would still be fully showing.
    EXPECT_EQ(app::frame::overlay_step(0.1f, MotionLevel::Lively, true).phase, OverlayPhase::Dismissed);
}

TEST(StartupOverlayTiming, PressesEscapeAndEnterDismissButOtherInputDoesNot) {
    // Moving the pointer, turning the wheel and releasing a button dismiss nothing.
    platform::InputRecord moved;
    moved.pointer_moves.push_back({10.0f, 10.0f});
    moved.wheel_y = 1.0f;
    EXPECT_FALSE(app::frame::dismisses_overlay(moved));

    platform::InputRecord released;
    released.buttons.push_back({GLFW_MOUSE_BUTTON_LEFT, false, {}, {}});
    EXPECT_FALSE(app::frame::dismisses_overlay(released));

    // Escape, Enter and keypad Enter dismiss even when held with Ctrl.
    for (int key : {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}) {
        platform::InputRecord input;
        input.keys.push_back({key, 0, platform::KeyAction::Press, {.ctrl = true}, ""});
        EXPECT_TRUE(app::frame::dismisses_overlay(input)) << key;
    }
    platform::InputRecord other_key;
    other_key.keys.push_back({GLFW_KEY_A, 0, platform::KeyAction::Press, {}, "a"});
    EXPECT_FALSE(app::frame::dismisses_overlay(other_key));

    platform::InputRecord pressed;
    pressed.buttons.push_back({GLFW_MOUSE_BUTTON_RIGHT, true, {}, {}});
    // A button press dismisses, whichever button it is; the right button is used here.
    EXPECT_TRUE(app::frame::dismisses_overlay(pressed));
}

class StartupOverlayFrames : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = driver_.plain_state();
        // The overlay's start is the driver's current time, so the frame durations below add up to
        // its age.
        state_->startup_overlay = app::StartupOverlay{{}, driver_.time->monotonic};
    }

    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
};

TEST_F(StartupOverlayFrames, ShowsForItsTimeAskingForFramesThenGoes) {
    driver_.frame(*state_, 200ms);
    EXPECT_TRUE(state_->startup_overlay);
    // While showing, the overlay asks for a repaint every 16 ms so the fade keeps moving.
    EXPECT_EQ(driver_.repaint_in(), 16ms);
    driver_.frame(*state_, 500ms);  // 0.7 s: fading
    EXPECT_TRUE(state_->startup_overlay);
    EXPECT_EQ(state_->overlay_this_frame.phase, OverlayPhase::Showing);
    // 200 + 500 + 160 ms puts the age at 0.86 s, past 0.85, so the overlay is removed. The phase
    // that frame saw stays in overlay_this_frame.
    driver_.frame(*state_, 160ms);  // 0.86 s
    EXPECT_FALSE(state_->startup_overlay);
    EXPECT_EQ(state_->overlay_this_frame.phase, OverlayPhase::Expired);
}

TEST_F(StartupOverlayFrames, MotionOffShowsWithoutFading) {
    state_->preferences.motion = MotionLevel::Off;
    // At 0.34 s there is no fade; 20 ms more reaches 0.36 s, past the 0.35 s limit.
    driver_.frame(*state_, 340ms);
    EXPECT_EQ(state_->overlay_this_frame.opacity, 1.0f);
    driver_.frame(*state_, 20ms);
    EXPECT_FALSE(state_->startup_overlay);
}

TEST_F(StartupOverlayFrames, APressDuringTheOverlayReachesNothingNorDoesItsRelease) {
    driver_.harness.move_pointer({300.0f, 300.0f});
    driver_.harness.press_button();
    driver_.frame(*state_, 100ms);
    EXPECT_FALSE(state_->startup_overlay);  // dismissed at once
    EXPECT_EQ(state_->overlay_this_frame.phase, OverlayPhase::Dismissed);
    // The dismissing press reaches neither the app's frame input nor ImGui's mouse state.
    EXPECT_TRUE(state_->frame_input.buttons.empty());
    EXPECT_TRUE(state_->frame_input.pointer_moves.empty());
    EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);

    // The release comes after the overlay has gone and is still not seen.
    driver_.harness.release_button();
    driver_.frame(*state_);
    EXPECT_TRUE(state_->frame_input.buttons.empty());
    EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);

    // Later clicks pass.
    driver_.harness.press_button();
    driver_.frame(*state_);
    EXPECT_EQ(state_->frame_input.buttons.size(), 1u);
    EXPECT_TRUE(ImGui::GetIO().MouseDown[0]);
}

// 300 + 600 ms reaches 0.9 s, so the overlay expires by age in the same frame as the press. Only a
// dismissal swallows input, so the press still arrives.
TEST_F(StartupOverlayFrames, AnExpiredOverlaySwallowsNothing) {
    driver_.frame(*state_, 300ms);
    driver_.harness.press_button();
    driver_.frame(*state_, 600ms);  // 0.9 s: expired this frame
    EXPECT_FALSE(state_->startup_overlay);
    EXPECT_EQ(state_->frame_input.buttons.size(), 1u);
}

}  // namespace
