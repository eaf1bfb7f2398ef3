#include "geometry/rect.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "geometry/stabilise.hpp"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(RectIsValid, AcceptsOnlyFinitePositiveRectangles) {
    struct Case {
        geometry::Rect rect;
        bool valid;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f, 10.0f}, true},
        {{-5.0f, -5.0f, 1.0f, 1e-40f}, true},  // a positive subnormal height still counts
        {{0.0f, 0.0f, 0.0f, 10.0f}, false},
        {{0.0f, 0.0f, 10.0f, -1.0f}, false},
        {{nan, 0.0f, 10.0f, 10.0f}, false},
        {{0.0f, inf, 10.0f, 10.0f}, false},
        {{0.0f, 0.0f, inf, 10.0f}, false},
        {{3e38f, 0.0f, 3e38f, 10.0f}, false},  // the right edge overflows
        {{0.0f, 3e38f, 1.0f, 3e38f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry::rect_is_valid(c.rect), c.valid)
            << c.rect.x << " " << c.rect.y << " " << c.rect.width << " " << c.rect.height;
    }
}

TEST(PointsBounds, GivesExtremesOrNone) {
    const std::vector<model::Point> points{{3.0f, -1.0f}, {-2.0f, 4.0f}, {1.0f, 1.0f}};
    EXPECT_EQ(geometry::points_bounds(points), (geometry::PointsBounds{-2.0f, -1.0f, 3.0f, 4.0f}));
    EXPECT_FALSE(geometry::points_bounds({}).has_value());
    const std::vector<model::Point> broken{{0.0f, 0.0f}, {nan, 1.0f}};
    EXPECT_FALSE(geometry::points_bounds(broken).has_value());
    const std::vector<model::Point> infinite{{0.0f, inf}};
    EXPECT_FALSE(geometry::points_bounds(infinite).has_value());
}

TEST(StabilisePoint, FollowsWithoutSmoothingAndTrailsWithIt) {
    const model::Point previous{100.0f, 100.0f};
    const model::Point pointer{160.0f, 100.0f};
    EXPECT_EQ(geometry::stabilise_point(previous, pointer, 0.0f, 1.0f), pointer);
    // Smoothing 2 at zoom 1 pulls with k = 60: a pointer 60 pixels away moves the pen half way.
    EXPECT_EQ(geometry::stabilise_point(previous, pointer, 2.0f, 1.0f), (model::Point{130.0f, 100.0f}));
    // Smoothing is capped at 4 (k = 120) and a lower zoom drags further: k = 4 * 30 / 0.5 = 240.
    const float fraction = 60.0f / (240.0f + 60.0f);
    EXPECT_EQ(geometry::stabilise_point(previous, pointer, 9.0f, 0.5f),
              (model::Point{100.0f + 60.0f * fraction, 100.0f}));
    // The zoom floor of 0.02 keeps k finite at zoom 0: k = 1 * 30 / 0.02.
    const float tiny = 60.0f / (30.0f / 0.02f + 60.0f);
    EXPECT_EQ(geometry::stabilise_point(previous, pointer, 1.0f, 0.0f), (model::Point{100.0f + 60.0f * tiny, 100.0f}));
    // A pointer on the pen stays put.
    EXPECT_EQ(geometry::stabilise_point(previous, previous, 2.0f, 1.0f), previous);
    // Nonsense settings never turn the pen into NaN.
    EXPECT_EQ(geometry::stabilise_point(previous, pointer, nan, 1.0f), pointer);
}

}  // namespace
