/*
 * Tests the table that icon_shapes returns for each Icon, drawn on a 24-unit grid. Every icon must
 * be non-empty with all points inside the grid. Paths have 2 to 25 points, rectangles two corners
 * and circles one centre, and an undefined value gives an empty list. The other tests pin
 * relations between icons: Redo mirrors Undo, EyeOff is Eye plus a slash, Images is a frame plus
 * Locations, the lock shackle differs, and the lasso loop is a closed ellipse.
 */
#include "app/icons/icon_shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using app::icons::GridPoint;
using app::icons::Icon;
using app::icons::icon_shapes;
using app::icons::IconShape;
using app::icons::ShapeKind;

// Copies the returned range into a vector so tests can compare it and edit it.
std::vector<IconShape> shapes_of(Icon icon) {
    const auto shapes = icon_shapes(icon);
    return {shapes.begin(), shapes.end()};
}

TEST(IconShapes, EveryIconIsDrawnWithinTheGridFromShortPaths) {
    for (std::uint8_t value = 0; value < app::icons::icon_count; ++value) {
        const auto shapes = icon_shapes(static_cast<Icon>(value));
        EXPECT_FALSE(shapes.empty()) << int(value);
        for (const IconShape& shape : shapes) {
            // Expected point count for each kind: a Path has any number of points, a Rectangle two
            // corners, and any other kind one point.
            const std::size_t points = shape.kind == ShapeKind::Path        ? shape.points.size()
                                       : shape.kind == ShapeKind::Rectangle ? 2u
                                                                            : 1u;
            EXPECT_EQ(shape.points.size(), points) << int(value);
            EXPECT_GE(shape.points.size(), shape.kind == ShapeKind::Path ? 2u : 1u) << int(value);
            EXPECT_LE(shape.points.size(), 25u) << int(value);
            for (const GridPoint& point : shape.points) {
                EXPECT_TRUE(point.x >= 0.0f && point.x <= 24.0f && point.y >= 0.0f && point.y <= 24.0f) << int(value);
            }
        }
    }
    // An Icon value outside the defined set gets no shapes rather than failing.
    EXPECT_TRUE(icon_shapes(static_cast<Icon>(30)).empty());
}

TEST(IconShapes, RedoIsTheMirrorImageOfUndo) {
    const std::vector<IconShape> undo = shapes_of(Icon::Undo);
    std::vector<IconShape> mirrored = shapes_of(Icon::Redo);
    ASSERT_EQ(undo.size(), 2u);
    EXPECT_EQ(undo[0].points, (std::vector<GridPoint>{{8, 4}, {3, 9}, {8, 14}}));
    for (IconShape& shape : mirrored) {
        // Reflects x about the grid's vertical centre line, so 8 becomes 16 and 3 becomes 21.
        for (GridPoint& point : shape.points) point.x = 24.0f - point.x;
    }
    EXPECT_EQ(mirrored, undo);
}

TEST(IconShapes, TogglePairsAndCompositeIcons) {
    // Each "off" variant is numbered directly after its base icon.
    EXPECT_EQ(static_cast<int>(Icon::EyeOff) - 1, static_cast<int>(Icon::Eye));
    EXPECT_EQ(static_cast<int>(Icon::Unlocked) - 1, static_cast<int>(Icon::Locked));

    std::vector<IconShape> eye_off = shapes_of(Icon::EyeOff);
    ASSERT_EQ(eye_off.size(), shapes_of(Icon::Eye).size() + 1);
    EXPECT_EQ(eye_off.back(), (IconShape{ShapeKind::Path, {{3, 3}, {21, 21}}, 0.0f}));
    eye_off.pop_back();
    EXPECT_EQ(eye_off, shapes_of(Icon::Eye));

    std::vector<IconShape> images = shapes_of(Icon::Images);
    EXPECT_EQ(images.front(), (IconShape{ShapeKind::Rectangle, {{2, 3}, {22, 21}}, 0.0f}));
    images.erase(images.begin());
    EXPECT_EQ(images, shapes_of(Icon::Locations));

    const std::vector<IconShape> unlocked = shapes_of(Icon::Unlocked);
    const std::vector<IconShape> locked = shapes_of(Icon::Locked);
    // The last shackle point sits at y 10 when locked and y 6 when unlocked.
    EXPECT_EQ(locked[1].points.back(), (GridPoint{16, 10}));
    EXPECT_EQ(unlocked[1].points.back(), (GridPoint{16, 6}));
    EXPECT_EQ(unlocked[2], (IconShape{ShapeKind::FilledCircle, {{12, 15}}, 1.2f}));

    EXPECT_EQ(shapes_of(Icon::Settings).size(), 9u);
    EXPECT_EQ(shapes_of(Icon::More).size(), 3u);
}

TEST(IconShapes, TheLassoLoopIsAClosedEllipseOfTwentyFivePoints) {
    const IconShape loop = shapes_of(Icon::Lasso).front();
    ASSERT_EQ(loop.points.size(), 25u);
    EXPECT_EQ(loop.points.front(), loop.points.back());
    EXPECT_EQ(loop.points.front(), (GridPoint{21, 9}));
    // With 24 steps around the loop, point 6 is a quarter turn from (21, 9), which is the bottom
    // of the ellipse at (12, 15).
    EXPECT_NEAR(loop.points[6].x, 12.0f, 1e-5f);
    EXPECT_NEAR(loop.points[6].y, 15.0f, 1e-5f);
    for (const GridPoint& point : loop.points) {
        // Normalised by radii 9 and 6 around the centre (12, 9), every point lies on the unit
        // circle.
        const float dx = (point.x - 12.0f) / 9.0f;
        const float dy = (point.y - 9.0f) / 6.0f;
        EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 1e-5f);
    }
}

}  // namespace
