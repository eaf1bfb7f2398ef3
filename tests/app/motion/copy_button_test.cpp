/*
 * Drives the copy-prompt button through the widget fixture, one frame at a time. After a click the
 * button should read "copied" for 1.4 seconds, which the test detects by the accent colour being
 * painted, and its width should not change. The button asks for a repaint at once and another when
 * the label is due to change back. A second click restarts the 1.4 seconds.
 */
#include "app/motion/copy_button.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/motion/widget_fixture.hpp"

namespace {

using app::motion::MotionContext;
using app::motion::Response;
using test_support::WidgetTest;

class CopyButtonTest : public WidgetTest {
protected:
    Response last;
    void show(MotionContext& context) {
        // The key is built the same way on every frame, so the button finds its own state again in
        // the fixture's memory.
        last = app::motion::copy_prompt_button(context, app::ui_memory::key("copy_prompt", 3u, 41u), false);
    }
    // Three frames (pointer over the centre, press, release) are needed, and the click is reported
    // on the release frame.
    void click() {
        const ImVec2 centre = last.rect.GetCenter();
        harness.move_pointer(centre);
        frame([this](MotionContext& context) { show(context); });
        harness.press_button();
        frame([this](MotionContext& context) { show(context); });
        harness.release_button();
        frame([this](MotionContext& context) { show(context); });
        ASSERT_TRUE(last.clicked);
    }
    [[nodiscard]] bool reads_copied() const { return painted(IM_COL32(122, 184, 245, 255)); }
};

TEST_F(CopyButtonTest, ReadsCopiedForOnePointFourSecondsWithoutChangingWidth) {
    frame([this](MotionContext& context) { show(context); });
    const float width = last.rect.GetWidth();
    EXPECT_FALSE(reads_copied());
    click();
    // frame() moves the clock on after drawing, so the click frame ran one frame period before
    // now.
    const double clicked_at = now - test_support::ImGuiHarness::frame_seconds;
    EXPECT_EQ(repaints.back(), 0.0) << "a frame at once after the click";

    repaints.clear();
    frame([this](MotionContext& context) { show(context); });
    EXPECT_TRUE(reads_copied());
    EXPECT_EQ(last.rect.GetWidth(), width);
    const double shown_at = now - test_support::ImGuiHarness::frame_seconds;
    // A repaint request is a delay measured from the frame's own time: the 1.4 s after the click,
    // less the time of this frame.
    EXPECT_TRUE(std::ranges::any_of(repaints, [&](double seconds) {
        return std::abs(seconds - (clicked_at + 1.4 - shown_at)) < 1e-9;
    })) << "a frame when the label is due to change back";

    // The pointer moves into the window but off the button, so only the copied timer can still
    // keep the button animating.
    harness.move_pointer({390.0f, 290.0f});
    now = clicked_at + 0.5;
    frames(30, [this](MotionContext& context) { show(context); });  // the hover fades out
    // 0.01 s before the deadline the button still reads copied, and exactly at 1.4 s it reverts.
    now = clicked_at + 1.39;
    frame([this](MotionContext& context) { show(context); });
    EXPECT_TRUE(reads_copied());
    now = clicked_at + 1.4;
    frame([this](MotionContext& context) { show(context); });
    EXPECT_FALSE(reads_copied());
    EXPECT_EQ(last.rect.GetWidth(), width);
    repaints.clear();
    frame([this](MotionContext& context) { show(context); });
    // With the label back and the hover faded, the button asks for no more frames.
    EXPECT_TRUE(repaints.empty());
}

TEST_F(CopyButtonTest, ASecondClickRestartsTheTime) {
    frame([this](MotionContext& context) { show(context); });
    click();
    now += 1.0;
    click();
    const double second_click = now - test_support::ImGuiHarness::frame_seconds;
    // This is 2.3 s after the first click, well past that click's 1.4 s, so still reading copied
    // shows that the second click restarted the timer.
    now = second_click + 1.3;
    harness.move_pointer({390.0f, 290.0f});
    frame([this](MotionContext& context) { show(context); });
    EXPECT_TRUE(reads_copied());
}

}  // namespace
