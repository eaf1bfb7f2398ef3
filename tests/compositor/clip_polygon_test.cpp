/*
 * Checks clip_polygon_to_unit_square, which cuts a polygon against the square [0, 1] x [0, 1] and
 * returns the remaining vertices in a fixed order. It drops repeated points, including ones only
 * 5e-7 apart and a last point matching the first. An input with under three points or a NaN gives
 * an empty polygon, as does a result collapsed onto an edge.
 */
#include "compositor/clip_polygon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Polygon = std::vector<model::Point>;

struct ClipCase {
    const char* name;
    Polygon polygon;
    Polygon expected;
};

TEST(ClipPolygonToUnitSquare, SutherlandHodgmanInPassOrder) {
    const std::vector<ClipCase> cases = {
        {"overlapping the corner",
         {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
         {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}}},
        {"inside untouched",
         {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}},
         {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}},
        {"repeated and closing points dropped",
         {{0.1f, 0.1f}, {0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.1000001f}, {0.5f, 0.9f}, {0.1000005f, 0.1f}},
         {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}},
        {"wholly outside", {{1.5f, 1.5f}, {2.0f, 1.5f}, {2.0f, 2.0f}}, {}},
        {"collapsed onto an edge", {{1.0f, 0.2f}, {2.0f, 0.2f}, {2.0f, 0.8f}, {1.0f, 0.8f}}, {}},
        {"two points", {{0.1f, 0.1f}, {0.9f, 0.9f}}, {}},
        {"NaN", {{0.1f, 0.1f}, {0.9f, 0.1f}, {std::nanf(""), 0.9f}}, {}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compositor::clip_polygon_to_unit_square(c.polygon), c.expected);
    }
}

}  // namespace
