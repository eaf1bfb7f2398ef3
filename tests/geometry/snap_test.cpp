#include "geometry/snap.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using geometry::Rect;
using geometry::SnapGuide;
using geometry::SnapResult;
using geometry::SnapSettings;
using geometry::SnapTarget;

const Rect canvas{0.0f, 0.0f, 1000.0f, 1000.0f};

SnapSettings only(bool canvas_on, bool objects_on, bool spacing_on, float threshold = 8.0f) {
    return {threshold, true, canvas_on, objects_on, spacing_on};
}

TEST(SnapRect, ThresholdIsCappedOnScreenAndScaledByZoom) {
    // Only the canvas's left edge is near: the moved rectangle starts `gap` pixels right of it.
    struct Case {
        float gap;
        float zoom;
        float dx;
    };
    const Case cases[] = {
        {24.0f, 1.0f, -24.0f},
        {25.0f, 1.0f, 0.0f},  // 40 on screen is capped to 24
        {48.0f, 0.5f, -48.0f},
        {49.0f, 0.5f, 0.0f},  // at zoom 0.5 that is 48 chapter pixels
    };
    for (const Case& c : cases) {
        const Rect moved{c.gap, 300.0f, 100.0f, 100.0f};
        const SnapResult result = geometry::snap_rect(moved, canvas, {}, c.zoom, only(true, false, false, 40.0f));
        EXPECT_EQ(result.dx, c.dx) << c.gap << " at zoom " << c.zoom;
        EXPECT_EQ(result.dy, 0.0f);
    }
}

TEST(SnapRect, DisabledOrUnusableInputGivesTheEmptyResult) {
    const Rect moved{3.0f, 3.0f, 100.0f, 100.0f};
    SnapSettings off = only(true, true, true);
    off.snap_enabled = false;
    EXPECT_EQ(geometry::snap_rect(moved, canvas, {}, 1.0f, off), SnapResult{});
    EXPECT_EQ(geometry::snap_rect(moved, canvas, {}, 0.0f, only(true, true, true)), SnapResult{});
    EXPECT_EQ(geometry::snap_rect(Rect{3.0f, 3.0f, 0.0f, 100.0f}, canvas, {}, 1.0f, only(true, true, true)),
              SnapResult{});
    EXPECT_EQ(geometry::snap_rect(moved, canvas, {}, 1.0f, only(true, true, true, 0.0f)), SnapResult{});
    // A zoom so small that the threshold becomes infinite.
    EXPECT_EQ(geometry::snap_rect(moved, canvas, {}, 1e-45f, only(true, true, true)), SnapResult{});
}

TEST(SnapRect, CanvasCentreBeatsAnEquallyNearObjectEdge) {
    // Centre 497 is 3 from the canvas centre; the left edge 397 is 3 from the target's left edge 400.
    const Rect moved{397.0f, 900.0f, 200.0f, 50.0f};
    const std::vector<SnapTarget> targets{{{400.0f, 100.0f, 60.0f, 50.0f}, 5}};
    const SnapResult result = geometry::snap_rect(moved, canvas, targets, 1.0f, only(true, true, true));
    EXPECT_EQ(result.dx, 3.0f);
    EXPECT_EQ(result.dy, 0.0f);
    // One vertical line at the canvas centre spanning the canvas and the snapped rectangle.
    EXPECT_EQ(result.guides, (std::vector<SnapGuide>{{geometry::guide_line, geometry::axis_x, 500.0f, 0.0f, 1000.0f}}));
}

TEST(SnapRect, EqualCandidatesGoToTheSmallerIdBeforeTheSign) {
    // Start on start: +5 to layer 3, -5 to layer 7; same distance and rank, so the smaller id wins.
    const Rect moved{100.0f, 100.0f, 50.0f, 50.0f};
    const std::vector<SnapTarget> targets{{{95.0f, 500.0f, 100.0f, 40.0f}, 7}, {{105.0f, 500.0f, 100.0f, 40.0f}, 3}};
    const SnapResult result = geometry::snap_rect(moved, canvas, targets, 1.0f, only(false, true, false));
    EXPECT_EQ(result.dx, 5.0f);
    EXPECT_EQ(result.dy, 0.0f);
    EXPECT_EQ(result.guides,
              (std::vector<SnapGuide>{{geometry::guide_line, geometry::axis_x, 105.0f, 100.0f, 540.0f}}));
}

TEST(SnapRect, NearerCandidateWinsWhateverItsRank) {
    // The canvas edge is 6 away (rank 1), an object's end-on-start is 2 away (rank 4).
    const Rect moved{6.0f, 300.0f, 100.0f, 100.0f};
    const std::vector<SnapTarget> targets{{{108.0f, 600.0f, 50.0f, 50.0f}, 9}};
    const SnapResult result = geometry::snap_rect(moved, canvas, targets, 1.0f, only(true, true, false));
    EXPECT_EQ(result.dx, 2.0f);
}

TEST(SnapRect, RepeatsTheGapBetweenTheTwoNeighboursBefore) {
    // Three equal rectangles with the same top: the first two are 50 apart, the third is dragged 47 from the second.
    const std::vector<SnapTarget> targets{{{0.0f, 0.0f, 100.0f, 50.0f}, 1}, {{150.0f, 0.0f, 100.0f, 50.0f}, 2}};
    const Rect moved{297.0f, 0.0f, 100.0f, 50.0f};
    const SnapResult result = geometry::snap_rect(moved, canvas, targets, 1.0f, only(false, true, true));
    EXPECT_EQ(result.dx, 3.0f);
    EXPECT_EQ(result.dy, 0.0f);
    const std::vector<SnapGuide> expected{
        {geometry::guide_gap, geometry::axis_x, 100.0f, 150.0f, 25.0f},
        {geometry::guide_gap, geometry::axis_x, 250.0f, 300.0f, 25.0f},
        // y: centre on centre of layer 1 (rank 2, smaller id than layer 2).
        {geometry::guide_line, geometry::axis_y, 25.0f, 0.0f, 400.0f},
    };
    EXPECT_EQ(result.guides, expected);
}

TEST(SnapRect, CentresInTheGapBetweenTwoNeighbours) {
    // Free space 300 - 100 - 80 = 120: centred start is 160, 4 right of 156.
    const std::vector<SnapTarget> targets{{{0.0f, 0.0f, 100.0f, 50.0f}, 1}, {{300.0f, 20.0f, 100.0f, 50.0f}, 2}};
    const Rect moved{156.0f, 10.0f, 80.0f, 30.0f};
    const SnapResult result = geometry::snap_rect(moved, canvas, targets, 1.0f, only(false, false, true));
    EXPECT_EQ(result.dx, 4.0f);
    EXPECT_EQ(result.dy, 0.0f);
    EXPECT_EQ(result.guides, (std::vector<SnapGuide>{{geometry::guide_gap, geometry::axis_x, 100.0f, 160.0f, 25.0f},
                                                     {geometry::guide_gap, geometry::axis_x, 240.0f, 300.0f, 25.0f}}));
}

TEST(SnapRect, IgnoresNeighboursThatDoNotOverlapOnTheOtherAxisAndInvalidTargets) {
    // Same layout as the repeated gap, but the first rectangle lies below the moved one.
    const std::vector<SnapTarget> targets{
        {{0.0f, 500.0f, 100.0f, 50.0f}, 1}, {{150.0f, 0.0f, 100.0f, 50.0f}, 2}, {{0.0f, 0.0f, 0.0f, 50.0f}, 4}};
    const Rect moved{297.0f, 0.0f, 100.0f, 50.0f};
    const SnapResult result = geometry::snap_rect(moved, canvas, targets, 1.0f, only(false, false, true));
    EXPECT_EQ(result, SnapResult{});
}

TEST(SnapRect, SnapsBothAxesIndependently) {
    const Rect moved{5.0f, 993.0f, 100.0f, 5.0f};  // 5 from the left edge, bottom 2 above the canvas bottom
    const SnapResult result = geometry::snap_rect(moved, canvas, {}, 1.0f, only(true, false, false));
    EXPECT_EQ(result.dx, -5.0f);
    EXPECT_EQ(result.dy, 2.0f);
    EXPECT_EQ(result.guides,
              (std::vector<SnapGuide>{{geometry::guide_line, geometry::axis_x, 0.0f, 0.0f, 1000.0f},
                                      {geometry::guide_line, geometry::axis_y, 1000.0f, 0.0f, 1000.0f}}));
}

}  // namespace
