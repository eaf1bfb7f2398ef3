/*
 * Checks the motion button and its helpers inside the fixture's window: their sizes, how clicks
 * and drags are counted, disabled and primary colours, and items that have no id. The click helper
 * collects the response of every frame, so the tests can count clicks over the whole press and
 * release.
 */
#include "app/motion/motion_button.hpp"

#include <gtest/gtest.h>

#include "app/motion/look.hpp"
#include "app/motion/widget_fixture.hpp"

namespace {

using app::motion::MotionButton;
using app::motion::MotionContext;
using app::motion::Response;
using test_support::WidgetTest;

class MotionButtonTest : public WidgetTest {
protected:
    // Clicks at `at`: pointer there, pressed, released; the frames' responses.
    std::vector<Response> click(ImVec2 at, const std::function<Response(MotionContext&)>& widget) {
        std::vector<Response> responses;
        const auto ui = [&](MotionContext& context) { responses.push_back(widget(context)); };
        harness.move_pointer(at);
        frame(ui);
        harness.press_button();
        frame(ui);
        harness.release_button();
        frame(ui);
        return responses;
    }

    // Counts the frames whose response reported a click, so a click reported twice would show up
    // as 2.
    static int clicks(const std::vector<Response>& responses) {
        int count = 0;
        for (const Response& response : responses) count += response.clicked ? 1 : 0;
        return count;
    }
};

// Measures unwrapped text with the Extend mode and a zero width, to give the natural label width
// the button sizes are built from.
float text_width(std::string_view text, app::motion::TextStyle style) {
    return app::motion::lay_out_text(text, app::motion::text_points(style), app::motion::TextWrap::Extend, 0.0f).size.x;
}

TEST_F(MotionButtonTest, SizeIsTheLabelWithPaddingMinimumHeightAndMinimumSize) {
    using app::motion::TextStyle;
    struct Case {
        MotionButton button;
        ImVec2 size;
    };
    MotionButton framed = app::motion::motion_button("Export");
    MotionButton small = app::motion::as_small(app::motion::motion_button("Export"));
    MotionButton frameless = app::motion::motion_button("Export");
    frameless.frame = false;
    MotionButton roomy = app::motion::motion_button("Try it");
    roomy.min_size = {120.0f, 36.0f};
    // A framed button adds 20 points of padding to its label and is 25 tall. The small one uses
    // Body text and is 14 tall. A frameless one has no padding and is 18 tall. A min_size larger
    // than the label sets the size outright.
    const Case cases[] = {
        {framed, {text_width("Export", TextStyle::Button) + 20.0f, 25.0f}},
        {small, {text_width("Export", TextStyle::Body) + 20.0f, 14.0f}},
        {frameless, {text_width("Export", TextStyle::Button), 18.0f}},
        {roomy, {120.0f, 36.0f}},
    };
    for (const Case& c : cases) {
        Response response;
        frame([&](MotionContext& context) { response = app::motion::show(c.button, context); });
        EXPECT_FLOAT_EQ(response.rect.GetWidth(), c.size.x) << c.button.label.text;
        EXPECT_FLOAT_EQ(response.rect.GetHeight(), c.size.y) << c.button.label.text;
        EXPECT_TRUE(response.visible);
    }
}

TEST_F(MotionButtonTest, AClickCountsOnceAndTheEndOfADragNotAtAll) {
    const auto button = [](MotionContext& context) { return app::motion::small_button(context, "Save"); };
    // A plain press and release over the button counts as exactly one click.
    EXPECT_EQ(clicks(click({20.0f, 12.0f}, button)), 1);

    std::vector<Response> responses;
    const auto ui = [&](MotionContext& context) { responses.push_back(button(context)); };
    harness.move_pointer({20.0f, 12.0f});
    frame(ui);
    harness.press_button();
    frame(ui);
    // The pointer leaves the button while the button is held and comes back before the release.
    // That is a drag, so it must not count as a click.
    harness.move_pointer({120.0f, 12.0f});
    frame(ui);
    harness.move_pointer({20.0f, 12.0f});
    frame(ui);
    harness.release_button();
    frame(ui);
    // The extra frame catches a click that is reported a frame late.
    frame(ui);
    EXPECT_EQ(clicks(responses), 0);
}

TEST_F(MotionButtonTest, ADisabledButtonNeverClicksAndPaintsFadedColours) {
    const auto button = [](MotionContext& context) {
        return app::motion::add_enabled_button(context, false, app::motion::motion_button("Export"));
    };
    // The pointer is over the button throughout, yet a disabled button reports no hover and no
    // click.
    const std::vector<Response> responses = click({20.0f, 14.0f}, button);
    EXPECT_EQ(clicks(responses), 0);
    EXPECT_FALSE(responses.back().hovered);
    EXPECT_FALSE(responses.back().enabled);
    // The disabled fill is the idle fill passed through fade_disabled, so the normal idle fill
    // must not appear.
    EXPECT_TRUE(painted(IM_COL32(40, 41, 44, 255))) << "the idle fill half way to (27, 27, 27)";
    EXPECT_FALSE(painted(IM_COL32(52, 55, 60, 255)));

    Response after;
    frame([&](MotionContext& context) {
        app::motion::add_enabled_button(context, false, app::motion::motion_button("Export"));
        // A second button in the same frame reports enabled, which shows that the disabled state
        // is undone after the disabled button.
        after = app::motion::small_button(context, "Next");
    });
    EXPECT_TRUE(after.enabled) << "the region is enabled again after the disabled button";
}

TEST_F(MotionButtonTest, HoverBlendsTheFillAndThePrimaryButtonUsesTheAccent) {
    const auto button = [](MotionContext& context) { return app::motion::primary_button(context, "Restore copy"); };
    // The pointer starts away from the button, so the first frame shows the plain accent fill.
    harness.move_pointer({300.0f, 200.0f});
    frame([&](MotionContext& context) { button(context); });
    EXPECT_TRUE(painted(IM_COL32(122, 184, 245, 255)));
    EXPECT_TRUE(painted(IM_COL32(32, 33, 36, 255))) << "dark text on the accent";
    harness.move_pointer({20.0f, 14.0f});
    // Twenty frames let the hover blend finish before the colours are read.
    frames(20, [&](MotionContext& context) { button(context); });
    // The accent blended 7 % towards white once hovered.
    EXPECT_TRUE(painted(IM_COL32(131, 189, 246, 255)));
}

TEST_F(MotionButtonTest, AnItemWithoutAnIdOnlyReportsHovering) {
    // With id 0 the item can still sense the pointer, but it is never held or clicked.
    const auto picture = [](MotionContext&) { return app::motion::sense_item(0, {40.0f, 40.0f}); };
    const std::vector<Response> pressed_elsewhere = click({300.0f, 200.0f}, picture);
    const std::vector<Response> pressed_on_it = click({20.0f, 20.0f}, picture);
    for (const auto* responses : {&pressed_elsewhere, &pressed_on_it}) {
        for (const Response& response : *responses) {
            EXPECT_FALSE(response.held);
            EXPECT_FALSE(response.clicked);
        }
    }
    EXPECT_FALSE(pressed_elsewhere.back().hovered);
    EXPECT_TRUE(pressed_on_it.back().hovered);
    EXPECT_EQ(pressed_on_it.back().rect.GetWidth(), 40.0f);
}

}  // namespace
