/*
 * Holds the line drawings of every Icon as shapes on a 24 x 24 grid. Small helpers build paths,
 * two-corner rectangles, and stroked or filled circles. A few drawings are composed from others by
 * joining or mirroring them. build_table lists one drawing per icon in enum order, and icon_shapes
 * serves them from a table built once.
 */
#include "app/icons/icon_shapes.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace app::icons {

namespace {

using Shapes = std::vector<IconShape>;
using Points = std::initializer_list<GridPoint>;

// A path keeps its points in order; line is the same kind with just two points, and the radius
// field stays 0 for both.
IconShape path(Points points) { return {ShapeKind::Path, points, 0.0f}; }
IconShape line(GridPoint from, GridPoint to) { return {ShapeKind::Path, {from, to}, 0.0f}; }
// A rectangle's two points are opposite corners.
IconShape rectangle(GridPoint from, GridPoint to) { return {ShapeKind::Rectangle, {from, to}, 0.0f}; }
// Circles keep only the centre as their one point and carry the radius separately.
IconShape ring(GridPoint centre, float radius) { return {ShapeKind::StrokedCircle, {centre}, radius}; }
IconShape dot(GridPoint centre, float radius) { return {ShapeKind::FilledCircle, {centre}, radius}; }

// The result keeps drawing order: the shapes of first, then those of then.
Shapes joined(Shapes first, const Shapes& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// An ellipse around (12, 9) with radii 9 and 6, then the lasso's tail.
Shapes lasso() {
    // Twenty-four points at 15-degree steps approximate the ellipse as a path.
    IconShape loop{ShapeKind::Path, {}, 0.0f};
    for (int k = 0; k < 24; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / 24.0;
        loop.points.push_back(
            {static_cast<float>(12.0 + 9.0 * std::cos(angle)), static_cast<float>(9.0 + 6.0 * std::sin(angle))});
    }
    // Repeating the first point makes the path end where it began, closing the loop.
    loop.points.push_back(loop.points.front());
    return {loop, path({{7, 14}, {5, 19}, {9, 21}, {12, 18}, {9, 16}})};
}

Shapes undo() { return {path({{8, 4}, {3, 9}, {8, 14}}), path({{3, 9}, {14, 9}, {18, 11}, {20, 15}, {18, 20}})}; }

// The same drawing mirrored about the grid's vertical centre line x = 12.
Shapes mirrored(Shapes shapes) {
    // Example: the undo arrow's tip at (3, 9) lands at (21, 9) in the Redo drawing.
    for (IconShape& shape : shapes) {
        for (GridPoint& point : shape.points) point.x = 24.0f - point.x;
    }
    return shapes;
}

// Images reuses this drawing inside a rectangle frame.
Shapes locations() { return {path({{3, 19}, {9, 10}, {14, 16}, {17, 13}, {21, 19}}), ring({17, 7}, 2.0f)}; }

Shapes settings() {
    Shapes shapes;
    // Each entry gives a slider's x and its knob's height k. The line stops 2.5 above k and
    // resumes 2.5 below it, matching the knob ring's radius, so the ring's inside stays empty.
    for (const auto [x, k] : std::array<GridPoint, 3>{{{5, 8}, {12, 16}, {19, 10}}}) {
        shapes.push_back(line({x, 3}, {x, k - 2.5f}));
        shapes.push_back(line({x, k + 2.5f}, {x, 21}));
        shapes.push_back(ring({x, k}, 2.5f));
    }
    return shapes;
}

Shapes eye() {
    return {path({{2, 12}, {6, 7}, {12, 5}, {18, 7}, {22, 12}, {18, 17}, {12, 19}, {6, 17}, {2, 12}}),
            ring({12, 12}, 3.0f)};
}

Shapes lock(bool locked) {
    IconShape shackle = path({{8, 10}, {8, 6}, {10, 3}, {14, 3}, {16, 6}});
    // Locked carries the right leg down to the body at y = 10; unlocked leaves it raised at y = 6.
    if (locked) shackle.points.push_back({16, 10});
    return {rectangle({5, 10}, {19, 22}), shackle, dot({12, 15}, 1.2f), line({12, 15}, {12, 18})};
}

// Entries must stay in the enum's order, because icon_shapes indexes the table by the Icon value;
// the array has room for icon_count drawings.
std::array<Shapes, icon_count> build_table() {
    return {{
        /* Move */ {path({{4, 2}, {4, 19}, {8.5f, 15}, {12, 22}, {15, 20.5f}, {11.5f, 13.5f}, {18, 13}, {4, 2}})},
        /* Lasso */ lasso(),
        /* Selection */
        {path({{3, 8}, {3, 3}, {8, 3}}), path({{16, 3}, {21, 3}, {21, 8}}), path({{21, 16}, {21, 21}, {16, 21}}),
         path({{8, 21}, {3, 21}, {3, 16}})},
        /* Crop */ {path({{6, 2}, {6, 18}, {22, 18}}), path({{2, 6}, {18, 6}, {18, 22}})},
        /* SmartLasso */
        {path({{5, 20}, {18, 7}, {16, 5}, {3, 18}, {5, 20}}), line({5, 2}, {5, 7}), line({2.5f, 4.5f}, {7.5f, 4.5f}),
         line({20, 12}, {20, 18}), line({17, 15}, {23, 15})},
        /* MagicEraser */
        {path({{2, 15}, {13, 4}, {22, 13}, {14, 21}, {8, 21}, {2, 15}}), line({7, 10}, {17, 19}),
         line({15, 23}, {23, 23})},
        /* Brush */
        {path({{8, 14}, {18, 3}, {21, 6}, {11, 17}, {8, 14}}), path({{8, 15}, {4, 16}, {3, 22}, {9, 21}, {11, 18}})},
        /* ContentAwareBrush */
        {path({{4, 16}, {15, 5}, {19, 9}, {8, 20}, {4, 20}, {4, 16}}), line({18, 14}, {18, 22}),
         line({14, 18}, {22, 18})},
        /* Bubble */
        {path({{6, 4},
               {18, 4},
               {21, 7},
               {21, 14},
               {18, 17},
               {12, 17},
               {6, 22},
               {7, 17},
               {4, 16},
               {2, 13},
               {2, 8},
               {6, 4}})},
        /* Beat */
        {rectangle({3, 3}, {21, 21}), line({8, 8}, {17, 8}), line({8, 12}, {17, 12}), line({8, 16}, {14, 16})},
        /* Undo */ undo(),
        /* Redo */ mirrored(undo()),
        /* Snap */
        {path({{4, 3},
               {4, 14},
               {6, 19},
               {12, 22},
               {18, 19},
               {20, 14},
               {20, 3},
               {15, 3},
               {15, 14},
               {12, 17},
               {9, 14},
               {9, 3},
               {4, 3}}),
         line({4, 8}, {9, 8}), line({15, 8}, {20, 8})},
        /* ChevronDown */ {path({{6, 9}, {12, 15}, {18, 9}})},
        /* Previous */ {path({{15, 6}, {9, 12}, {15, 18}})},
        /* Next */ {path({{9, 6}, {15, 12}, {9, 18}})},
        /* Chapters */
        {rectangle({5, 2}, {19, 22}), line({8, 7}, {16, 7}), line({8, 11}, {16, 11}), line({8, 15}, {16, 15})},
        /* Characters */ {ring({12, 7}, 4.0f), path({{3, 22}, {4, 17}, {8, 14}, {16, 14}, {20, 17}, {21, 22}})},
        /* Groups */
        {ring({8, 7}, 3.0f), ring({17, 9}, 2.5f), path({{2, 21}, {3, 16}, {8, 13}, {13, 16}, {14, 21}}),
         path({{15, 14}, {21, 17}, {22, 21}})},
        /* Timeline */
        {line({3, 12}, {21, 12}), ring({4, 12}, 2.2f), ring({12, 12}, 2.2f), ring({20, 12}, 2.2f), line({4, 5}, {4, 8}),
         line({12, 16}, {12, 20}), line({20, 5}, {20, 8})},
        /* Locations */ locations(),
        /* Images */ joined({rectangle({2, 3}, {22, 21})}, locations()),
        /* Settings */ settings(),
        /* Eye */ eye(),
        /* EyeOff */ joined(eye(), {line({3, 3}, {21, 21})}),
        /* Locked */ lock(true),
        /* Unlocked */ lock(false),
        /* Collapse */ {path({{6, 18}, {12, 12}, {18, 18}}), path({{6, 12}, {12, 6}, {18, 12}})},
        /* Expand */ {path({{6, 6}, {12, 12}, {18, 6}}), path({{6, 12}, {12, 18}, {18, 12}})},
        /* More */ {dot({5, 12}, 1.5f), dot({12, 12}, 1.5f), dot({19, 12}, 1.5f)},
    }};
}

}  // namespace

std::span<const IconShape> icon_shapes(Icon icon) {
    // The table is built on the first call; a function-local static is initialised once even with
    // concurrent callers, and the spans returned point into it for the rest of the program.
    static const std::array<Shapes, icon_count> table = build_table();
    const auto index = static_cast<std::uint8_t>(icon);
    // A value outside the table yields an empty span with no shapes.
    if (index >= icon_count) return {};
    return table[index];
}

}  // namespace app::icons
