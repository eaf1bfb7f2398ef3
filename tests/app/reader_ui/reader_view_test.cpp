/*
 * Drives reader_view, reader_top_bar and reader_menu through an ImGui test harness in separate
 * fixtures. The page tests find the page area's child window and measure the vertices painted in
 * one colour there. The bar and menu tests click at computed button centres. They then read back
 * the ReaderState fields and the close flag that the widgets change.
 */
#include "app/reader_ui/reader_view.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/imgui_harness.hpp"
#include "app/motion/label_text.hpp"
#include "platform/application_hooks.hpp"

namespace {

using app::reader_ui::ReaderState;
using app::reader_ui::ReaderWidth;

// These match the shape colours used below, so a layer's vertices can be found by colour alone.
constexpr ImU32 hidden_colour = IM_COL32(250, 10, 10, 255);
constexpr ImU32 locked_colour = IM_COL32(10, 250, 10, 255);

// The layer spans the full 800-pixel chapter width and is 100 pixels tall. Its id is y + 1, so a
// layer at y = 0 still gets a nonzero id and layers at different rows get different ids.
model::Layer shape(float y, model::Rgba colour) {
    model::Layer layer;
    layer.id = static_cast<std::uint64_t>(y) + 1;
    layer.y = y;
    layer.width = 800.0f;
    layer.height = 100.0f;
    layer.kind = model::Shape{colour};
    return layer;
}

// The reader drawn into a full-window panel of the given width, as the frame
// update's central panel holds it.
class ReaderViewTest : public ::testing::Test {
protected:
    // The chapter's id of 11 matches the chapter id in reader_, so the view draws this chapter.
    explicit ReaderViewTest(ImVec2 display = {1000.0f, 700.0f}) : harness_(display) {
        chapter_.id = 11;
        chapter_.width = 800;
        chapter_.height = 6400;
    }

    void frame() {
        harness_.run_frame([&] {
            ImGui::SetNextWindowPos({0.0f, 0.0f});
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("reader", nullptr, ImGuiWindowFlags_NoDecoration);
            app::reader_ui::reader_view(reader_, chapter_, images_, previews_, 2, gui_, paint_, close_);
            ImGui::End();
        });
    }

    // The child window's name carries the 2 passed to reader_view and the chapter id 11.
    ImGuiWindow* page_area() {
        for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            if (std::string(window->Name).find("reader_2_11") != std::string::npos) return window;
        }
        return nullptr;
    }

    // The extent of the vertices painted in one colour in the page area.
    ImRect painted(ImU32 colour) {
        // The rectangle starts inverted, so the first Add sets both corners. If no vertex matches,
        // its width stays negative.
        ImRect extent(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
        for (const ImDrawVert& vertex : page_area()->DrawList->VtxBuffer) {
            if (vertex.col == colour) extent.Add(vertex.pos);
        }
        return extent;
    }

    test_support::ImGuiHarness harness_;
    model::Chapter chapter_;
    // This is chapter 11 in Phone width, at chapter row 0, with no pending jump.
    ReaderState reader_{11, ReaderWidth::Phone, 0.0f, std::nullopt};
    ::story_file::ImageStore images_;
    app::previews::PreviewState previews_;
    platform::GuiContext gui_;
    app::ui_memory::UiMemory memory_;
    app::motion::MotionContext motion_{memory_, 0.0, {}};
    app::glass::GlassArena arena_;
    app::context_ui::MenuPaint paint_{motion_, arena_};
    bool close_ = false;
};

TEST_F(ReaderViewTest, AChapterWithoutLayersIsAWhitePageAtTheReaderScale) {
    frame();
    frame();
    ASSERT_NE(page_area(), nullptr);
    const ImRect page = painted(IM_COL32_WHITE);
    // Phone width in a 1000-point panel is 360. The scale is then 360 / 800 = 0.45, so the page is
    // 2880 points tall.
    EXPECT_FLOAT_EQ(page.GetWidth(), 360.0f);
    EXPECT_FLOAT_EQ(page.GetHeight(), 6400.0f * 0.45f);
    // Centred in the panel, with room for the scroll bar on its right.
    const ImVec2 inner = ImGui::GetStyle().WindowPadding;
    const float panel_centre = inner.x + (1000.0f - 2.0f * inner.x) * 0.5f;
    // The 16 points of scroll-bar room are counted with the page when centring. With 8-point
    // padding the panel centre is 500, so the page starts at 500 - 188 = 312.
    EXPECT_FLOAT_EQ(page.Min.x + (360.0f + 16.0f) * 0.5f, panel_centre);
    EXPECT_FALSE(close_);
}

TEST_F(ReaderViewTest, HiddenLayersStayOffThePageLockedOnesShow) {
    model::Layer hidden = shape(0.0f, {250, 10, 10, 255});
    hidden.visible = false;
    model::Layer locked = shape(200.0f, {10, 250, 10, 255});
    locked.locked = true;
    chapter_.layers = {hidden, locked};
    frame();
    frame();
    // The hidden layer paints no vertex, so its extent keeps the inverted, negative width.
    EXPECT_FALSE(painted(hidden_colour).GetWidth() > 0.0f);
    const ImRect shown = painted(locked_colour);
    EXPECT_FLOAT_EQ(shown.GetWidth(), 360.0f);
    // The locked layer is 800 × 100 at scale 0.45, which gives 360 × 45.
    EXPECT_FLOAT_EQ(shown.GetHeight(), 45.0f);
}

TEST_F(ReaderViewTest, AJumpLandsOnTheSameChapterRowAtTheNewScale) {
    reader_.width = ReaderWidth::Wide;
    reader_.jump_to = 2000.0f;
    frame();
    // Wide is 420 / 800 = 0.525, so chapter row 2000 scrolls to 2000 × 0.525 = 1050.
    EXPECT_FLOAT_EQ(page_area()->Scroll.y, 1050.0f);
    // A jump is used up in the frame that applies it, and the offset records the chapter row
    // reached.
    EXPECT_FALSE(reader_.jump_to);
    EXPECT_FLOAT_EQ(reader_.offset, 2000.0f);
    frame();
    EXPECT_FLOAT_EQ(reader_.offset, 2000.0f) << "the place is kept while nothing moves";
}

class NarrowReaderViewTest : public ReaderViewTest {
protected:
    // 124 points inside the default 8-point window padding.
    NarrowReaderViewTest() : ReaderViewTest({140.0f, 700.0f}) {}
};

// The panel is 140 wide with 8 points of padding on each side, leaving 124. That is 100 after the
// 24-point margin, below both width caps.
TEST_F(NarrowReaderViewTest, BothWidthsTakeTheAvailableWidthLess24) {
    for (const ReaderWidth width : {ReaderWidth::Phone, ReaderWidth::Wide}) {
        reader_.width = width;
        frame();
        frame();
        EXPECT_FLOAT_EQ(painted(IM_COL32_WHITE).GetWidth(), 100.0f);
    }
}

// The top bar in a panel 900 points wide; its buttons sit at known places.
class ReaderTopBarTest : public ::testing::Test {
protected:
    void frame(const std::function<void()>& input = {}) {
        if (input) input();
        harness_.run_frame([&] { draw(); });
    }

    void draw() {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({900.0f, 48.0f});
        ImGui::Begin("reader_header", nullptr, ImGuiWindowFlags_NoDecoration);
        app::reader_ui::reader_top_bar(close_, chapter_, reader_, motion_);
        ImGui::End();
    }

    // Left-to-right: "Phone", "Wide", a 10-point gap, "Top" at the right edge.
    ImVec2 centre_of(const char* label) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const auto width = [&](const char* text) {
            const float points = app::motion::text_points(app::motion::TextStyle::Button);
            return app::motion::lay_out_text(text, points, app::motion::TextWrap::Extend, 0.0f).size.x + 20.0f;
        };
        // Buttons are measured from the right edge: each is its text width plus 20. Wide sits 10
        // points left of Top, and Phone one item spacing left of Wide. The y of 24 is the middle
        // of the 48-point bar.
        const float right = 900.0f - style.WindowPadding.x;
        float left = right - width("Top");
        if (std::string(label) != "Top") left -= 10.0f + width("Wide");
        if (std::string(label) == "Phone") left -= style.ItemSpacing.x + width("Phone");
        return {left + width(label) * 0.5f, 24.0f};
    }

    void click(const char* label) {
        harness_.click(centre_of(label), [&] { draw(); });
    }

    test_support::ImGuiHarness harness_;
    model::Chapter chapter_{11, "Chapter 1", 800, 6400, {}, {}};
    // The reader sits at chapter row 2000 in Phone width with no pending jump.
    ReaderState reader_{11, ReaderWidth::Phone, 2000.0f, std::nullopt};
    app::ui_memory::UiMemory memory_;
    app::motion::MotionContext motion_{memory_, 0.0, {}};
    bool close_ = false;
};

// The first frame lays out the bar before any click lands.
TEST_F(ReaderTopBarTest, WidthButtonsJumpToTheCurrentRowAndTopToTheFirst) {
    frame();
    // Clicking the width already in use leaves jump_to empty.
    click("Phone");
    EXPECT_EQ(reader_.width, ReaderWidth::Phone);
    EXPECT_FALSE(reader_.jump_to) << "the current width changes nothing";

    click("Wide");
    EXPECT_EQ(reader_.width, ReaderWidth::Wide);
    // Switching width jumps to the current row, 2000.
    EXPECT_EQ(reader_.jump_to, 2000.0f);

    click("Top");
    EXPECT_EQ(reader_.jump_to, 0.0f);
    EXPECT_FALSE(close_);
}

TEST_F(ReaderTopBarTest, BackToInkvaleClosesTheReader) {
    frame();
    const ImGuiStyle& style = ImGui::GetStyle();
    // The back button sits at the bar's left edge, 20 points inside the padding.
    harness_.click({style.WindowPadding.x + 20.0f, 24.0f}, [&] { draw(); });
    EXPECT_TRUE(close_);
}

// The menu's body in a plain window, its entries one under the other.
class ReaderMenuTest : public ::testing::Test {
protected:
    void draw() {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({240.0f, 200.0f});
        ImGui::Begin("menu", nullptr, ImGuiWindowFlags_NoDecoration);
        app::reader_ui::reader_menu(reader_, close_, motion_);
        ImGui::End();
    }

    // The centre of the entry's row: two selectable lines, then the buttons.
    ImVec2 row(int index) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float line = ImGui::GetTextLineHeight() + style.ItemSpacing.y;
        const float points = app::motion::text_points(app::motion::TextStyle::Button);
        const float button = std::max(
            app::motion::lay_out_text("Back to top", points, app::motion::TextWrap::Extend, 0.0f).size.y + 12.0f,
            18.0f);
        const float y = index < 2 ? style.WindowPadding.y + line * static_cast<float>(index) + line * 0.5f
                                  : style.WindowPadding.y + 2.0f * line + button * 0.5f;
        return {style.WindowPadding.x + 20.0f, y};
    }

    test_support::ImGuiHarness harness_;
    // The reader sits at chapter row 640 in Phone width.
    ReaderState reader_{11, ReaderWidth::Phone, 640.0f, std::nullopt};
    app::ui_memory::UiMemory memory_;
    app::motion::MotionContext motion_{memory_, 0.0, {}};
    bool close_ = false;
};

// Entry 0 is the current width, Phone, entry 1 is Wide, and entry 2 goes back to the top.
TEST_F(ReaderMenuTest, TheOtherWidthJumpsToTheCurrentRowAndBackToTopToTheFirst) {
    harness_.run_frame([&] { draw(); });
    harness_.click(row(0), [&] { draw(); });
    EXPECT_EQ(reader_.width, ReaderWidth::Phone);
    EXPECT_FALSE(reader_.jump_to) << "the current width only closes the menu";

    harness_.click(row(1), [&] { draw(); });
    EXPECT_EQ(reader_.width, ReaderWidth::Wide);
    EXPECT_EQ(reader_.jump_to, 640.0f);

    harness_.click(row(2), [&] { draw(); });
    EXPECT_EQ(reader_.jump_to, 0.0f);
    EXPECT_FALSE(close_);
}

}  // namespace
