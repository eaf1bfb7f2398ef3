/*
 * Drives compositor::point_in_polygon through a table of named cases that pin down its rules: the
 * even-odd test counts points on an edge or a vertex as inside, the bow tie's two lobes are inside
 * and the gap between them outside, and an empty polygon accepts every point, even a NaN one. A
 * NaN point, a NaN vertex or a polygon of two points is rejected.
 */
#include "compositor/point_in_polygon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Polygon = std::vector<model::Point>;

struct InsideCase {
    const char* name;
    model::Point point;
    Polygon polygon;
    bool inside;
};

TEST(PointInPolygon, EvenOddWithEdgesInside) {
    const float nan = std::nanf("");
    const Polygon square = {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}};
    const Polygon triangle = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    // Self-intersecting bow tie: its two lobes are inside, the crossing too.
    const Polygon bow = {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    const std::vector<InsideCase> cases = {
        {"inside", {0.5f, 0.5f}, square, true},
        {"outside", {0.9f, 0.5f}, square, false},
        {"on an edge", {0.5f, 0.2f}, square, true},
        {"on a vertex", {0.8f, 0.8f}, square, true},
        {"on the hypotenuse", {0.5f, 0.5f}, triangle, true},
        {"beyond an edge's end", {1.5f, -0.5f}, triangle, false},
        {"bow tie lobe", {0.9f, 0.5f}, bow, true},
        {"bow tie gap", {0.5f, 0.1f}, bow, false},
        {"empty polygon", {7.0f, -3.0f}, {}, true},
        {"empty polygon, NaN point", {nan, nan}, {}, true},
        {"NaN point", {nan, 0.5f}, square, false},
        {"two points", {0.0f, 0.0f}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, false},
        {"NaN vertex", {0.5f, 0.5f}, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, nan}, {0.0f, 1.0f}}, false},
    };
    for (const InsideCase& c : cases) {
        // SCOPED_TRACE labels any failure with the case name, because every case goes through the
        // one EXPECT below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compositor::point_in_polygon(c.point, c.polygon), c.inside);
    }
}

}  // namespace
