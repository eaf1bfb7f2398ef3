/*
 * Tests the plain helpers behind the canvas tools' gestures. These are how Alt and Shift choose a
 * mask combine mode and how stroke and lasso point lists grow up to max_tool_points. They also
 * cover the rectangle a drag draws, and how a lasso polygon in chapter pixels becomes a polygon in
 * image fractions through the layer's crop, cut to the image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/canvas/tool_gestures.hpp"
#include "canvas_fixtures.hpp"

namespace {

using app::canvas::max_tool_points;
using clipping::MaskCombine;

TEST(SelectionCombine, AltSubtractsEvenWithShift) {
    // The first argument is Alt and the second Shift: neither key replaces, Shift alone adds, and
    // Alt subtracts with or without Shift.
    EXPECT_EQ(app::canvas::selection_combine_for(false, false), MaskCombine::Replace);
    EXPECT_EQ(app::canvas::selection_combine_for(false, true), MaskCombine::Add);
    EXPECT_EQ(app::canvas::selection_combine_for(true, false), MaskCombine::Subtract);
    EXPECT_EQ(app::canvas::selection_combine_for(true, true), MaskCombine::Subtract);
}

TEST(StrokePoints, KeepStepsLongerThanFourScreenPointsUpToTheCap) {
    std::vector<model::Point> points{{0, 0}};
    // At zoom 0.5 four screen points are 8 chapter pixels, and a step must be longer than that, so
    // 8.5 is kept.
    app::canvas::add_stroke_point(points, {8, 0}, 0.0f, 0.5f);  // exactly 4 / zoom: too short
    EXPECT_EQ(points.size(), 1u);
    app::canvas::add_stroke_point(points, {8.5f, 0}, 0.0f, 0.5f);
    EXPECT_EQ(points.size(), 2u);

    std::vector<model::Point> none;
    // An empty list stays empty, so the helper only extends a stroke that has already started.
    app::canvas::add_stroke_point(none, {100, 100}, 0.0f, 1.0f);
    EXPECT_TRUE(none.empty());

    // A full list takes no more points.
    std::vector<model::Point> full(max_tool_points, model::Point{0, 0});
    app::canvas::add_stroke_point(full, {100, 100}, 0.0f, 1.0f);
    EXPECT_EQ(full.size(), max_tool_points);
}

TEST(StrokePoints, TheSmartLassoReleaseTakesTheLastPlaceWhenFull) {
    std::vector<model::Point> points(max_tool_points, model::Point{1, 1});
    // When the list is full, the release point replaces the last point; otherwise it is appended.
    app::canvas::end_smart_lasso_points(points, {9, 9});
    EXPECT_EQ(points.size(), max_tool_points);
    EXPECT_EQ(points.back(), (model::Point{9, 9}));

    std::vector<model::Point> few{{1, 1}};
    app::canvas::end_smart_lasso_points(few, {9, 9});
    EXPECT_EQ(few, (std::vector<model::Point>{{1, 1}, {9, 9}}));
}

TEST(StrokePoints, TheLassoReleaseSkipsARepeatAndAFullList) {
    std::vector<model::Point> points{{1, 1}, {5, 5}};
    // A release on the last point, or without a point, adds nothing; a new point is appended
    // unless the list is full.
    app::canvas::end_lasso_points(points, model::Point{5, 5});
    app::canvas::end_lasso_points(points, std::nullopt);
    EXPECT_EQ(points.size(), 2u);
    app::canvas::end_lasso_points(points, model::Point{9, 1});
    EXPECT_EQ(points.size(), 3u);

    std::vector<model::Point> full(max_tool_points, model::Point{0, 0});
    app::canvas::end_lasso_points(full, model::Point{9, 9});
    EXPECT_EQ(full.size(), max_tool_points);
}

TEST(DragRectangle, IsClosedWhileDraggingAndOpenAtTheRelease) {
    // The closed form repeats the first corner, giving five points, and the open form has four;
    // the corners run from the start across, then down, then back.
    EXPECT_EQ(app::canvas::drag_rectangle({1, 2}, {5, 7}, true),
              (std::vector<model::Point>{{1, 2}, {5, 2}, {5, 7}, {1, 7}, {1, 2}}));
    EXPECT_EQ(app::canvas::drag_rectangle({1, 2}, {5, 7}, false),
              (std::vector<model::Point>{{1, 2}, {5, 2}, {5, 7}, {1, 7}}));
}

// The same polygon, whichever point it starts at.
bool same_polygon(std::vector<model::Point> a, const std::vector<model::Point>& b) {
    // Compares a with b at each of a's rotations; for an empty a the loop does not run, so only an
    // empty b matches. A polygon listed in reverse order does not match.
    for (std::size_t turn = 0; turn < a.size(); ++turn) {
        if (a == b) return true;
        std::ranges::rotate(a, a.begin() + 1);
    }
    return a.empty() && b.empty();
}

TEST(SelectionPolygon, IsNormalisedThroughTheCropAndCutToTheImage) {
    // The layer spans x 100 to 300 and y 100 to 200. Without a crop the rectangle is cut to x 100
    // to 200 and y 150 to 200, which is 0 to 0.5 across and 0.5 to 1 down.
    model::Layer layer = canvas_test::image(1, 9, 100, 100, 200, 100);
    auto& picture = std::get<model::Image>(layer.kind);
    const std::vector<model::Point> rectangle{{50, 150}, {200, 150}, {200, 250}, {50, 250}};
    EXPECT_TRUE(same_polygon(app::canvas::selection_polygon(layer, picture, rectangle),
                             {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}}));

    // The crop shows the top right quarter of the image.
    picture.source_rect = model::SourceRect{0.5f, 0.0f, 0.5f, 0.5f};
    // The whole image is now 400 by 200 chapter pixels with its top-left at (−100, 100), so x 50
    // to 200 maps to 0.375 to 0.75 and y 150 to 250 maps to 0.25 to 0.75; the cut is to the image,
    // not the layer.
    EXPECT_TRUE(same_polygon(app::canvas::selection_polygon(layer, picture, rectangle),
                             {{0.375f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.375f, 0.75f}}));

    const std::vector<model::Point> outside{{400, 400}, {500, 400}, {500, 500}};
    // The triangle lies beyond the image, so fewer than three points remain.
    EXPECT_LT(app::canvas::selection_polygon(layer, picture, outside).size(), 3u);
}

}  // namespace
