#include "platform/imgui_input.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>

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
    click.buttons = {{GLFW_MOUSE_BUTTON_LEFT, true, {}}, {GLFW_MOUSE_BUTTON_LEFT, false, {}}};
    frame(click);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 30.0f);
    EXPECT_EQ(io.MousePos.y, 40.0f);
    frame({});
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 30.0f);  // the pointer stays where it was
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
