/*
 * Checks lerp_color, which blends two stored (premultiplied) colours byte by byte. It clamps t to
 * 0..1 and rounds halves away from zero.
 */
#include "app/motion/lerp_color.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using app::appearance::Color;
using app::motion::lerp_color;

TEST(LerpColor, BlendsThePremultipliedBytesWithTClamped) {
    struct Case {
        Color a;
        Color b;
        float t;
        Color expected;
    };
    // Half way from 0 to 255 is 127.5, which rounds to 128. A t of -3 or 7 clamps to a or to b. A
    // NaN t yields a.
    const Case cases[] = {
        {{0, 0, 0, 0}, {52, 55, 60, 255}, 0.5f, {26, 28, 30, 128}},
        {{0, 0, 0, 0}, {52, 55, 60, 255}, -3.0f, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {52, 55, 60, 255}, 7.0f, {52, 55, 60, 255}},
        {{65, 68, 74, 255}, {150, 150, 150, 255}, 0.55f, {112, 113, 116, 255}},
        {{10, 20, 30, 40}, {10, 20, 30, 40}, 0.37f, {10, 20, 30, 40}},
        {{0, 0, 0, 255}, {1, 3, 5, 255}, 0.5f, {1, 2, 3, 255}},  // halves round away from zero
        {{200, 0, 0, 255}, {0, 0, 0, 0}, std::numeric_limits<float>::quiet_NaN(), {200, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const Color blended = lerp_color(c.a, c.b, c.t);
        // The int casts print the channels as numbers when a case fails.
        EXPECT_EQ(blended, c.expected) << int(blended.r) << "," << int(blended.g) << "," << int(blended.b) << ","
                                       << int(blended.a);
    }
}

}  // namespace
