/*
 * Drives widget_motion directly, with no window. A Widget holds the memory, a clock and a
 * response, and each call to at() sets the clock and evaluates one frame. The tests check the
 * press spring and the scale it gives, the hover from the pointer or keyboard focus, the jumps
 * made with motion off, and that disabled widgets do nothing.
 */
#include "app/motion/widget_motion.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "app/motion/motion_level.hpp"

namespace {

using app::motion::MotionLevel;
using app::motion::Response;
using app::motion::widget_motion;
using app::motion::WidgetMotion;

// One widget's motion driven frame by frame, without any window.
struct Widget {
    app::ui_memory::UiMemory memory;
    std::vector<double> repaints;
    // The clock starts at 20.0, and every repaint request is recorded in repaints.
    app::motion::MotionContext context{memory, 20.0, [this](double seconds) { repaints.push_back(seconds); }};
    // Every test uses the same id, 77, so the motion state is found again in memory on each call.
    Response response{.id = 77};

    // Sets the context's time and evaluates one frame of motion for the current response.
    WidgetMotion at(double time, bool selected = false) {
        context.now = time;
        return widget_motion(context, response, selected);
    }
};

TEST(WidgetMotion, HoldingDrivesThePressSpringAndTheScale) {
    Widget widget;
    // The first call, at rest, records the widget's starting state. The second call, at the same
    // time with held set, starts the press.
    widget.at(20.0);
    widget.response.held = true;
    widget.at(20.0);
    const WidgetMotion held = widget.at(20.09);
    EXPECT_NEAR(held.press, 1.24f, 0.005f);
    EXPECT_NEAR(held.scale, 0.963f, 0.0005f);
    const WidgetMotion settled = widget.at(20.32);
    EXPECT_EQ(settled.press, 1.0f);
    // At a full press of 1 the scale is 1 - 0.03 = 0.97.
    EXPECT_FLOAT_EQ(settled.scale, 0.97f);

    widget.response.held = false;
    widget.response.clicked = true;
    // A frame with clicked set and held cleared still counts as a full press, and the release
    // swing starts from there.
    EXPECT_FLOAT_EQ(widget.at(20.4).scale, 0.97f) << "the release starts from a full press";
    widget.response.clicked = false;
    // 0.09 s after the release the press swings to about -0.24, which makes the scale slightly
    // larger than 1.
    const WidgetMotion swing = widget.at(20.49);
    EXPECT_NEAR(swing.press, -0.24f, 0.005f);
    EXPECT_NEAR(swing.scale, 1.007f, 0.0005f);
    const WidgetMotion rest = widget.at(20.72);
    EXPECT_EQ(rest.press, 0.0f);
    EXPECT_EQ(rest.scale, 1.0f);
}

TEST(WidgetMotion, AClickShorterThanAFrameShowsTheWholeReleaseSwing) {
    Widget widget;
    widget.at(20.0);
    widget.response.clicked = true;
    // A click that begins and ends inside one frame still counts as a full press on that frame.
    const WidgetMotion clicked = widget.at(20.0);
    EXPECT_EQ(clicked.press, 1.0f);
    EXPECT_FLOAT_EQ(clicked.scale, 0.97f);
    widget.response.clicked = false;
    EXPECT_NEAR(widget.at(20.09).press, -0.24f, 0.005f);
}

TEST(WidgetMotion, HoverFollowsThePointerOrTheKeyboardFocusOnlyWhenEnabled) {
    struct Case {
        bool hovered;
        bool focused;
        bool enabled;
        float hover;
    };
    const Case cases[] = {
        {true, false, true, 1.0f},
        {false, true, true, 1.0f},
        {false, false, true, 0.0f},
        {true, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        Widget widget;
        widget.at(20.0);
        widget.response.hovered = c.hovered;
        widget.response.focused = c.focused;
        widget.response.enabled = c.enabled;
        widget.at(20.0);
        // The 0.19 s hover ease has finished at 20.19. Hover or focus leads to 1 only when the
        // widget is enabled.
        EXPECT_EQ(widget.at(20.19).hover, c.hover);
    }
}

TEST(WidgetMotion, OffJumpsAtOnceKeepsTheScaleAndAsksForNoFrame) {
    Widget widget;
    app::motion::set_motion_level(widget.memory, MotionLevel::Off);
    widget.at(20.0);
    widget.response.hovered = true;
    widget.response.held = true;
    // With motion off, hover, selection and press jump straight to their targets, and the scale
    // stays at 1.
    const WidgetMotion pressed = widget.at(20.01, true);
    EXPECT_EQ(pressed.hover, 1.0f);
    EXPECT_EQ(pressed.selection, 1.0f);
    EXPECT_EQ(pressed.press, 1.0f);
    EXPECT_EQ(pressed.scale, 1.0f);
    widget.response.held = false;
    widget.response.clicked = true;
    const WidgetMotion released = widget.at(20.02, false);
    EXPECT_EQ(released.press, 0.0f);
    EXPECT_EQ(released.selection, 0.0f);
    EXPECT_EQ(released.scale, 1.0f);
    // Nothing was animated, so no repaint was requested.
    EXPECT_TRUE(widget.repaints.empty());
}

TEST(WidgetMotion, DisabledWidgetsNeitherHoverNorPress) {
    Widget widget;
    widget.at(20.0);
    // Disabled overrides the hover, hold and click flags, even when all three are set.
    widget.response = {.id = 77, .enabled = false, .hovered = true, .held = true, .clicked = true};
    widget.at(20.0);
    const WidgetMotion later = widget.at(20.5);
    EXPECT_EQ(later.hover, 0.0f);
    EXPECT_EQ(later.press, 0.0f);
    EXPECT_EQ(later.scale, 1.0f);
}

}  // namespace
