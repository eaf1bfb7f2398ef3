#include "platform/imgui_input.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <utility>
#include <vector>

namespace {

// A bare ImGuiIO suffices: the feeder only writes its input fields.
struct FeederFixture : testing::Test {
    ImGuiIO io{};
    platform::ImGuiInputFeeder feeder;

    void frame(const platform::InputRecord& input) { feeder.apply(input, io); }
};

platform::KeyEvent key(int code, platform::KeyAction action) {
    platform::KeyEvent event;
    event.key = code;
    event.action = action;
    return event;
}

TEST_F(FeederFixture, AClickWithinOneFrameIsHeldForOneFrame) {
    platform::InputRecord click;
    click.pointer_moves = {{10.0f, 20.0f}, {30.0f, 40.0f}};
    click.buttons = {{GLFW_MOUSE_BUTTON_LEFT, true, {}, {}}, {GLFW_MOUSE_BUTTON_LEFT, false, {}, {}}};
    frame(click);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 30.0f);
    EXPECT_EQ(io.MousePos.y, 40.0f);
    frame({});
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 30.0f);  // the pointer stays where it was
}

TEST_F(FeederFixture, ButtonsActWhereThePointerWasAndLaterMovesWait) {
    const auto at = [this](float x, float y) {
        EXPECT_EQ(io.MousePos.x, x);
        EXPECT_EQ(io.MousePos.y, y);
    };
    // A slow frame holding a click and a quick move away: the click lands where it was made.
    platform::InputRecord click_and_leave;
    click_and_leave.pointer_moves = {{10.0f, 20.0f}, {300.0f, 400.0f}};
    click_and_leave.buttons = {{GLFW_MOUSE_BUTTON_LEFT, true, {}, platform::PointerPosition{10.0f, 20.0f}},
                               {GLFW_MOUSE_BUTTON_LEFT, false, {}, platform::PointerPosition{12.0f, 20.0f}}};
    frame(click_and_leave);
    EXPECT_TRUE(io.MouseDown[0]);
    at(10.0f, 20.0f);
    frame({});
    EXPECT_FALSE(io.MouseDown[0]);
    at(12.0f, 20.0f);
    frame({});
    at(300.0f, 400.0f);

    // A press and the start of its drag: the press first, the move in the next frame.
    platform::InputRecord drag;
    drag.pointer_moves = {{5.0f, 5.0f}, {50.0f, 60.0f}};
    drag.buttons = {{GLFW_MOUSE_BUTTON_LEFT, true, {}, platform::PointerPosition{5.0f, 5.0f}}};
    frame(drag);
    at(5.0f, 5.0f);
    platform::InputRecord more;
    more.pointer_moves = {{70.0f, 80.0f}};
    frame(more);
    EXPECT_TRUE(io.MouseDown[0]);
    at(70.0f, 80.0f);
}

TEST_F(FeederFixture, ModifiersFollowTheKeysThatReachedTheToolkit) {
    platform::InputRecord press;
    press.keys = {key(GLFW_KEY_LEFT_CONTROL, platform::KeyAction::Press),
                  key(GLFW_KEY_RIGHT_SHIFT, platform::KeyAction::Press)};
    frame(press);
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_TRUE(io.KeyShift);
    EXPECT_FALSE(io.KeyAlt);

    platform::InputRecord release;
    release.keys = {key(GLFW_KEY_LEFT_CONTROL, platform::KeyAction::Release),
                    key(GLFW_KEY_RIGHT_SHIFT, platform::KeyAction::Repeat)};
    frame(release);
    EXPECT_FALSE(io.KeyCtrl);
    EXPECT_TRUE(io.KeysDown[GLFW_KEY_RIGHT_SHIFT]);
}

// Each key changes at most once a frame: a tap within one frame is a press in
// it and a release in the next, and a second tap waits for the frames after,
// with Ctrl still held as it was when the tap was made.
TEST_F(FeederFixture, TapsWithinOneFrameAreSpreadOverFrames) {
    using platform::KeyAction;
    platform::InputRecord taps;
    taps.keys = {key(GLFW_KEY_LEFT_CONTROL, KeyAction::Press), key(GLFW_KEY_A, KeyAction::Press),
                 key(GLFW_KEY_A, KeyAction::Release),          key(GLFW_KEY_A, KeyAction::Press),
                 key(GLFW_KEY_A, KeyAction::Release),          key(GLFW_KEY_LEFT_CONTROL, KeyAction::Release)};
    std::vector<std::pair<bool, bool>> seen;  // (Ctrl, A) in each frame
    frame(taps);
    seen.emplace_back(io.KeyCtrl, io.KeysDown[GLFW_KEY_A]);
    while (feeder.has_waiting_changes()) {
        frame({});
        seen.emplace_back(io.KeyCtrl, io.KeysDown[GLFW_KEY_A]);
    }
    const std::vector<std::pair<bool, bool>> expected{{true, true}, {true, false}, {true, true}, {false, false}};
    EXPECT_EQ(seen, expected);

    // Buttons alike: a double click within one frame is two clicks.
    platform::InputRecord clicks;
    for (const bool pressed : {true, false, true, false}) {
        clicks.buttons.push_back({GLFW_MOUSE_BUTTON_LEFT, pressed, {}, platform::PointerPosition{4.0f, 5.0f}});
    }
    std::vector<bool> held;
    frame(clicks);
    held.push_back(io.MouseDown[0]);
    while (feeder.has_waiting_changes()) {
        frame({});
        held.push_back(io.MouseDown[0]);
    }
    EXPECT_EQ(held, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(io.MousePos.x, 4.0f);
}

TEST_F(FeederFixture, FocusLossReleasesEveryKey) {
    platform::InputRecord press;
    press.keys = {key(GLFW_KEY_A, platform::KeyAction::Press)};
    frame(press);
    ASSERT_TRUE(io.KeysDown[GLFW_KEY_A]);
    platform::InputRecord unfocus;
    unfocus.focus = false;
    frame(unfocus);
    EXPECT_FALSE(io.KeysDown[GLFW_KEY_A]);
}

TEST_F(FeederFixture, LeavingTheWindowMovesThePointerAway) {
    platform::InputRecord leave;
    leave.pointer_moves = {{5.0f, 5.0f}};
    leave.pointer_left = true;
    frame(leave);
    EXPECT_EQ(io.MousePos.x, -FLT_MAX);
}

}  // namespace
