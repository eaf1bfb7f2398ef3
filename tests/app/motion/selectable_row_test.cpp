#include "app/motion/selectable_row.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/motion/label_text.hpp"
#include "app/motion/widget_fixture.hpp"

namespace {

using app::motion::MotionContext;
using app::motion::Response;
using app::motion::TextWrap;
using test_support::WidgetTest;

constexpr float button_points = 13.0f;

class SelectableRowTest : public WidgetTest {};

TEST_F(SelectableRowTest, RowsTakeTheRegionsWidthAndTheirHeight) {
    Response rows[2];
    frame([&](MotionContext& context) {
        rows[0] = app::motion::selectable_row(context, "Chapter 1", true, 34.0f, app::icons::Icon::Chapters);
        rows[1] = app::motion::selectable_row(context, "Chapter 2", false, 34.0f);
    });
    EXPECT_EQ(rows[0].rect.GetWidth(), window_width - 16.0f);
    EXPECT_EQ(rows[0].rect.GetHeight(), 34.0f);
    EXPECT_EQ(rows[1].rect.Min.y, rows[0].rect.Max.y + ImGui::GetStyle().ItemSpacing.y);
    EXPECT_TRUE(painted(IM_COL32(52, 55, 60, 255))) << "the selected row's fill";
    EXPECT_TRUE(painted(IM_COL32(122, 184, 245, 255))) << "the indicator bar and the accent icon";
}

TEST_F(SelectableRowTest, AClickSelectsAndOffAsksForNoFrame) {
    app::motion::set_motion_level(memory, app::motion::MotionLevel::Off);
    bool clicked = false;
    const auto ui = [&](MotionContext& context) {
        clicked = app::motion::selectable_row(context, "Chapter 2", false, 34.0f).clicked || clicked;
    };
    harness.move_pointer({100.0f, 20.0f});
    frame(ui);
    harness.press_button();
    frame(ui);
    harness.release_button();
    frame(ui);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(repaints.empty());
}

TEST_F(SelectableRowTest, TruncatedTextEndsWithAnEllipsisOnACharacterBoundary) {
    frame([](MotionContext&) {});  // a frame, so the fonts are in use
    const std::string text = "Über die Brücke zum Leuchtturm";
    const auto full = app::motion::lay_out_text(text, button_points, TextWrap::Truncate, 1000.0f);
    EXPECT_FALSE(full.ellipsis);
    EXPECT_EQ(full.shown_bytes, text.size());

    for (float width = 5.0f; width < full.size.x; width += 3.0f) {
        const auto cut = app::motion::lay_out_text(text, button_points, TextWrap::Truncate, width);
        EXPECT_LE(cut.size.x, width) << width;
        EXPECT_LT(cut.shown_bytes, text.size());
        if (cut.shown_bytes > 0) {
            EXPECT_NE(static_cast<unsigned char>(text[cut.shown_bytes]) & 0xC0, 0x80) << "cut inside a character";
        }
    }
    const auto none = app::motion::lay_out_text(text, button_points, TextWrap::Truncate, -20.0f);
    EXPECT_EQ(none.size.x, 0.0f);
    EXPECT_EQ(none.shown_bytes, 0u);
    EXPECT_FALSE(none.ellipsis);
}

}  // namespace
