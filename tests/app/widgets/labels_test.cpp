/*
 * Draws a caption label and an error label in one widget frame, then checks their heights of 11
 * and 14 points and that their colours were painted. The window is then narrowed to 120 points so
 * a long error has to wrap. The wrapped error must be no wider than the width minus 16 and at
 * least three 14-point lines tall.
 */
#include "app/widgets/labels.hpp"

#include <gtest/gtest.h>

#include "app/motion/widget_fixture.hpp"

namespace {

using app::motion::MotionContext;
using app::motion::Response;
using test_support::WidgetTest;

class LabelsTest : public WidgetTest {};

TEST_F(LabelsTest, CaptionAndErrorLabelsUseTheirSizesAndColours) {
    Response caption;
    Response error;
    frame([&](MotionContext&) {
        caption = app::widgets::caption_label("Snapping distance");
        error = app::widgets::error_label("Enter a name");
    });
    EXPECT_EQ(caption.rect.GetHeight(), 11.0f);
    EXPECT_EQ(error.rect.GetHeight(), 14.0f);
    EXPECT_TRUE(painted(IM_COL32(157, 163, 173, 255)));
    EXPECT_TRUE(painted(IM_COL32(255, 128, 128, 255)));
}

TEST_F(LabelsTest, LongErrorsWrapToTheRegionsWidth) {
    window_width = 120.0f;
    Response error;
    frame([&](MotionContext&) {
        error = app::widgets::error_label("This story has reached its image limit and cannot take more images");
    });
    EXPECT_LE(error.rect.GetWidth(), 120.0f - 16.0f);
    EXPECT_GE(error.rect.GetHeight(), 3 * 14.0f);
}

}  // namespace
