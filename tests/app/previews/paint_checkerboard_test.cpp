/*
 * Paints checkerboards into a standalone draw list and reads the filled rectangles back from its
 * vertices. The tests check the base fill, which squares are light, where they sit on the screen
 * grid and how they are cut to the area. They also check that square size grows with the area and
 * that nothing is drawn outside the clip.
 */
#include "app/previews/paint_checkerboard.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <vector>

namespace {

struct Square {
    ImVec2 min;
    ImVec2 max;
    ImU32 colour;
};

// The filled rectangles a painter received, in order (each is four vertices).
std::vector<Square> squares(const ImDrawList& list) {
    std::vector<Square> found;
    for (int i = 0; i + 3 < list.VtxBuffer.Size; i += 4) {
        const ImDrawVert& a = list.VtxBuffer[i];
        const ImDrawVert& c = list.VtxBuffer[i + 2];
        found.push_back({a.pos, c.pos, a.col});
    }
    return found;
}

class Checkerboard : public ::testing::Test {
protected:
    void SetUp() override {
        // The list runs on this shared data rather than a context's, so its fullscreen clip is set
        // here by hand.
        shared_.ClipRectFullscreen = {-8192.0f, -8192.0f, 8192.0f, 8192.0f};
        list_._ResetForNewFrame();
        list_.PushClipRect({0.0f, 0.0f}, {1000.0f, 1000.0f});
    }

    ImDrawListSharedData shared_;
    ImDrawList list_{&shared_};
};

TEST_F(Checkerboard, SquaresSitOnTheScreenGridCutToTheArea) {
    // The grid starts at screen x = 0, not at the area's left edge: column 0 spans 0 to 16 and is
    // cut to 8 to 16, column 4 spans 64 to 80 and is cut to 72.
    app::previews::paint_checkerboard(list_, {8.0f, 0.0f}, {72.0f, 32.0f});
    const auto painted = squares(list_);
    // The base, then the light squares of row 0 (columns 0, 2, 4) and row 1 (1, 3).
    ASSERT_EQ(painted.size(), 6u);
    // The first rectangle is the dark base over the whole area.
    EXPECT_EQ(painted[0].colour, IM_COL32(49, 49, 49, 255));
    EXPECT_EQ(painted[0].min.x, 8.0f);
    EXPECT_EQ(painted[0].max.x, 72.0f);
    const ImU32 light = IM_COL32(61, 61, 61, 255);
    const float expected[][4] = {
        {8, 0, 16, 16}, {32, 0, 48, 16}, {64, 0, 72, 16}, {16, 16, 32, 32}, {48, 16, 64, 32}};
    for (int k = 0; k < 5; ++k) {
        const Square& s = painted[k + 1];
        EXPECT_EQ(s.colour, light);
        EXPECT_EQ(s.min.x, expected[k][0]) << k;
        EXPECT_EQ(s.min.y, expected[k][1]) << k;
        EXPECT_EQ(s.max.x, expected[k][2]) << k;
        EXPECT_EQ(s.max.y, expected[k][3]) << k;
    }
}

TEST_F(Checkerboard, LargeAreasGetLargerSquaresAndNothingOutsideTheClip) {
    // 1000 x 900 points: squares of sqrt(900000 / 2500) = 18.97 points.
    app::previews::paint_checkerboard(list_, {0.0f, 0.0f}, {1000.0f, 900.0f});
    const auto painted = squares(list_);
    ASSERT_GT(painted.size(), 1u);
    EXPECT_NEAR(painted[1].max.x - painted[1].min.x, 18.974f, 0.01f);

    list_._ResetForNewFrame();
    list_.PushClipRect({0.0f, 0.0f}, {100.0f, 100.0f});
    // The area lies wholly right of the 100-point clip, so not even the base is drawn.
    app::previews::paint_checkerboard(list_, {100.0f, 0.0f}, {200.0f, 50.0f});
    EXPECT_EQ(list_.VtxBuffer.Size, 0);
}

}  // namespace
