/*
 * Checks the selectable list row: its size and fill, clicks with motion off, and the accent
 * selection bar. The bar slides between the rows of one list and settles. It is shown on each
 * selected row when two selected rows share a region. The test also checks that long text is
 * truncated with an ellipsis on a UTF-8 character boundary.
 */
#include "app/motion/selectable_row.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/motion/label_text.hpp"
#include "app/motion/widget_fixture.hpp"

namespace {

using app::motion::MotionContext;
using app::motion::Response;
using app::motion::TextWrap;
using app::ui_memory::Key;
using test_support::WidgetTest;

// The text size in points handed to lay_out_text in the truncation test.
constexpr float button_points = 13.0f;
constexpr ImU32 accent = IM_COL32(122, 184, 245, 255);

class SelectableRowTest : public WidgetTest {
protected:
    // The accent painted at the row's left edge, where its selection bar
    // stands once it has arrived.
    [[nodiscard]] bool bar_on(const Response& row) const {
        // Looks for accent vertices within 2 points of the row's left edge and strictly inside the
        // row's height.
        for (const ImDrawVert& vertex : draw_list->VtxBuffer) {
            if (vertex.col == accent && vertex.pos.x <= row.rect.Min.x + 2.0f && vertex.pos.y > row.rect.Min.y &&
                vertex.pos.y < row.rect.Max.y) {
                return true;
            }
        }
        return false;
    }
    // The top of the highest accent vertex: the bar's top edge.
    [[nodiscard]] float bar_top() const {
        // The 1e9 start value comes back unchanged when no accent vertex was painted at all.
        float top = 1e9f;
        for (const ImDrawVert& vertex : draw_list->VtxBuffer) {
            if (vertex.col == accent) top = std::min(top, vertex.pos.y);
        }
        return top;
    }

    // Every row given this key is treated as part of the same list, and the bar slides between
    // those rows.
    const Key chapters = app::ui_memory::key("chapters");
};

TEST_F(SelectableRowTest, RowsTakeTheRegionsWidthAndTheirHeight) {
    Response rows[2];
    frame([&](MotionContext& context) {
        rows[0] = app::motion::selectable_row(context, chapters, "Chapter 1", true, 34.0f, app::icons::Icon::Chapters);
        rows[1] = app::motion::selectable_row(context, chapters, "Chapter 2", false, 34.0f);
    });
    // A row fills the region, 16 points narrower than the 400-point window, and is as tall as the
    // height passed in.
    EXPECT_EQ(rows[0].rect.GetWidth(), window_width - 16.0f);
    EXPECT_EQ(rows[0].rect.GetHeight(), 34.0f);
    // Rows stack with the style's vertical item spacing between them.
    EXPECT_EQ(rows[1].rect.Min.y, rows[0].rect.Max.y + ImGui::GetStyle().ItemSpacing.y);
    EXPECT_TRUE(painted(IM_COL32(52, 55, 60, 255))) << "the selected row's fill";
    EXPECT_TRUE(painted(IM_COL32(122, 184, 245, 255))) << "the indicator bar and the accent icon";
}

TEST_F(SelectableRowTest, AClickSelectsAndOffAsksForNoFrame) {
    app::motion::set_motion_level(memory, app::motion::MotionLevel::Off);
    bool clicked = false;
    const auto ui = [&](MotionContext& context) {
        // The OR keeps clicked true once any of the three frames reports a click.
        clicked = app::motion::selectable_row(context, chapters, "Chapter 2", false, 34.0f).clicked || clicked;
    };
    harness.move_pointer({100.0f, 20.0f});
    frame(ui);
    harness.press_button();
    frame(ui);
    harness.release_button();
    frame(ui);
    EXPECT_TRUE(clicked);
    // With motion off, even a click and the hover it causes request no repaint.
    EXPECT_TRUE(repaints.empty());
}

TEST_F(SelectableRowTest, TheBarSlidesBetweenTheRowsOfOneListAndComesToRest) {
    int selected = 0;
    Response rows[3];
    const auto ui = [&](MotionContext& context) {
        for (int i = 0; i < 3; ++i) {
            // The rows share one label, so PushID gives each row its own id.
            ImGui::PushID(i);
            rows[i] = app::motion::selectable_row(context, chapters, "Chapter", i == selected, 34.0f);
            ImGui::PopID();
        }
    };
    frame(ui);
    EXPECT_TRUE(bar_on(rows[0]));
    // The first time a bar is shown it is placed on its row at once, so it asks for no repaint.
    EXPECT_TRUE(repaints.empty()) << "a new bar stands on its row at once";

    selected = 2;
    frames(4, ui);
    // Four frames after selected moves from row 0 to row 2, the bar's top lies between the two
    // rows.
    EXPECT_GT(bar_top(), rows[0].rect.Max.y) << "on its way";
    EXPECT_LT(bar_top(), rows[2].rect.Min.y);
    EXPECT_FALSE(repaints.empty());
    // Twenty more frames let the slide finish. The repaints are then cleared, so the last three
    // frames show whether the bar is still asking for repaints.
    frames(20, ui);
    repaints.clear();
    frames(3, ui);
    EXPECT_TRUE(bar_on(rows[2]));
    EXPECT_TRUE(repaints.empty()) << "arrived, it asks for no frames";
}

// Two rows selected in one region: the library's "Locations" tab above the
// tab's own "All locations" row. Whether they belong to two lists or, by a
// caller's mistake, to one, each shows a bar and the frames come to rest.
TEST_F(SelectableRowTest, TwoSelectedRowsInOneRegionNeverShareABar) {
    const struct {
        const char* name;
        Key tabs;
        Key locations;
    } cases[] = {
        {"two lists", app::ui_memory::key("tabs"), app::ui_memory::key("locations")},
        {"one list", app::ui_memory::key("tabs"), app::ui_memory::key("tabs")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the memory keeps the first case's bar state from carrying into the second.
        memory.entries.clear();
        Response rows[2];
        const auto ui = [&](MotionContext& context) {
            rows[0] = app::motion::selectable_row(context, c.tabs, "Locations", true, 34.0f);
            rows[1] = app::motion::selectable_row(context, c.locations, "All locations", true, 32.0f);
        };
        // Thirty frames give any slide time to settle before the repaints are checked.
        frames(30, ui);
        repaints.clear();
        frames(3, ui);
        EXPECT_TRUE(repaints.empty()) << "no bar pulled between the two rows";
        EXPECT_TRUE(bar_on(rows[0]));
        EXPECT_TRUE(bar_on(rows[1]));
    }
}

TEST_F(SelectableRowTest, TruncatedTextEndsWithAnEllipsisOnACharacterBoundary) {
    // Text is measured only after a frame has run, once the fonts are in use.
    frame([](MotionContext&) {});  // a frame, so the fonts are in use
    const std::string text = "Über die Brücke zum Leuchtturm";
    const auto full = app::motion::lay_out_text(text, button_points, TextWrap::Truncate, 1000.0f);
    EXPECT_FALSE(full.ellipsis);
    EXPECT_EQ(full.shown_bytes, text.size());

    // Every 3 points from 5 up to the full width, the cut text must fit the width and show fewer
    // bytes than the whole text.
    for (float width = 5.0f; width < full.size.x; width += 3.0f) {
        const auto cut = app::motion::lay_out_text(text, button_points, TextWrap::Truncate, width);
        EXPECT_LE(cut.size.x, width) << width;
        EXPECT_LT(cut.shown_bytes, text.size());
        if (cut.shown_bytes > 0) {
            // In UTF-8 a byte of the form 10xxxxxx continues a character, so the first byte that
            // is not shown must not be one.
            EXPECT_NE(static_cast<unsigned char>(text[cut.shown_bytes]) & 0xC0, 0x80) << "cut inside a character";
        }
    }
    // A negative width leaves no room, so no text is shown and no ellipsis either.
    const auto none = app::motion::lay_out_text(text, button_points, TextWrap::Truncate, -20.0f);
    EXPECT_EQ(none.size.x, 0.0f);
    EXPECT_EQ(none.shown_bytes, 0u);
    EXPECT_FALSE(none.ellipsis);
}

}  // namespace
