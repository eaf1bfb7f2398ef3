/*
 * Draws two section tabs side by side. The tests read the last frame's vertices to find where the
 * accent underline is painted. After a selection change the underline should slide from the old
 * tab to the new one over several frames. With motion off it should jump, and ask for no frames.
 */
#include "app/motion/section_tab.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/motion/widget_fixture.hpp"

namespace {

using app::motion::MotionContext;
using app::motion::Response;
using test_support::WidgetTest;

class SectionTabTest : public WidgetTest {
protected:
    int selected = 0;
    // Holds the responses of the last frame, so the tests can compare the underline with each
    // tab's left edge.
    Response tabs[2];

    void show(MotionContext& context) {
        tabs[0] = app::motion::section_tab(context, "Appearance", selected == 0);
        ImGui::SameLine();
        tabs[1] = app::motion::section_tab(context, "Canvas", selected == 1);
    }
    // The accent underline's left edge in the last frame.
    [[nodiscard]] float underline_left() const {
        // The 1e9 start value comes back unchanged when no accent vertex was painted.
        float left = 1e9f;
        for (const ImDrawVert& vertex : draw_list->VtxBuffer) {
            if (vertex.col == IM_COL32(122, 184, 245, 255)) left = std::min(left, vertex.pos.x);
        }
        return left;
    }
};

TEST_F(SectionTabTest, TabsAreThirtyPointsTallAndTheUnderlineSlidesToTheNewTab) {
    frame([this](MotionContext& context) { show(context); });
    EXPECT_EQ(tabs[0].rect.GetHeight(), 30.0f);
    EXPECT_NEAR(underline_left(), tabs[0].rect.Min.x, 1.0f);
    EXPECT_TRUE(painted(IM_COL32(233, 234, 236, 255))) << "the selected tab's text";
    EXPECT_TRUE(painted(IM_COL32(157, 163, 173, 255))) << "the other tab's muted text";

    // The first frame after the switch still draws the underline at the old tab, because the slide
    // starts there.
    selected = 1;
    frame([this](MotionContext& context) { show(context); });
    EXPECT_NEAR(underline_left(), tabs[0].rect.Min.x, 1.0f) << "the slide starts where the underline stood";
    frames(5, [this](MotionContext& context) { show(context); });
    const float moving = underline_left();
    // Five frames into the slide, the underline lies strictly between the two tabs' left edges.
    EXPECT_GT(moving, tabs[0].rect.Min.x + 1.0f);
    EXPECT_LT(moving, tabs[1].rect.Min.x - 1.0f);
    frames(10, [this](MotionContext& context) { show(context); });
    EXPECT_NEAR(underline_left(), tabs[1].rect.Min.x, 1.0f);
}

TEST_F(SectionTabTest, WithMotionOffTheUnderlineJumps) {
    // Setting the level in the fixture's memory makes every widget in this test skip its
    // animation.
    app::motion::set_motion_level(memory, app::motion::MotionLevel::Off);
    frame([this](MotionContext& context) { show(context); });
    selected = 1;
    frame([this](MotionContext& context) { show(context); });
    EXPECT_NEAR(underline_left(), tabs[1].rect.Min.x, 1.0f);
    EXPECT_TRUE(repaints.empty());
}

}  // namespace
