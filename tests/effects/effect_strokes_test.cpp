/*
 * Checks the effect-stroke generator and the effect validity check. effect_hash is pinned against
 * a formula worked out by hand, and later tests reuse it to recompute the hash-driven jitter,
 * alpha and width of motion lines, so equal inputs must give equal strokes. The glint tests count
 * strokes per ray and pass and trace one segment's geometry. The wind test checks for straight
 * lines when curve is zero, and invalid parameters or sizes must give no strokes. The
 * EffectIsValid table probes each bound from both sides, using changed to build a default effect
 * with one field altered.
 */
#include "effects/effect_strokes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "effects/effect_is_valid.hpp"

namespace {

// ((x >> 16) ^ x) * 73244475, bits 8..23, over 65535; all mod 2^32.
TEST(EffectHash, FollowsTheFixedFormula) {
    // Zero maps to zero because every step of the formula keeps 0 at 0.
    EXPECT_EQ(effects::effect_hash(0), 0.0f);
    // y = 1, z = 73244475, (z >> 8) & 65535 = 286111 - 4 * 65536 = 23967.
    EXPECT_EQ(effects::effect_hash(1), 23967.0f / 65535.0f);
    // y = 0xffff ^ 0xffffffff = 0xffff0000 = -2^16, 73244475 mod 2^16 = 40763,
    // z = 2^32 - 40763 * 2^16 = 1623523328, (z >> 8) & 65535 = 6341888 - 96 * 65536 = 50432.
    EXPECT_EQ(effects::effect_hash(0xffff'ffffu), 50432.0f / 65535.0f);
}

TEST(EffectStrokes, GlintRaysHaveSixSegmentsAPassCoreLast) {
    model::Glint glint;
    glint.rays = 4;
    glint.glow = 0.0f;
    // With glow 0 only the core pass is drawn: 4 rays times 6 segments gives 24 strokes.
    EXPECT_EQ(effects::effect_strokes(glint, 100.0f, 50.0f).size(), 24u);

    glint.glow = 0.5f;
    glint.color = {220, 245, 255, 255};
    const auto strokes = effects::effect_strokes(glint, 100.0f, 50.0f);
    // With glow the strokes come ray by ray, 24 per ray: three glow passes of 6 segments each,
    // then the core pass. That gives 4 rays times 24, or 96 strokes.
    ASSERT_EQ(strokes.size(), 96u);
    const std::uint8_t glow_alpha = 12;  // trunc(255 * 0.5 * 0.1) = trunc(12.75)
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        // Indices 18 to 23 of each ray's block of 24 are its core pass, drawn at the colour's full
        // alpha; the earlier passes get the reduced glow alpha.
        const bool core = i % 24 >= 18;
        EXPECT_EQ(strokes[i].color, (model::Rgba{220, 245, 255, core ? std::uint8_t{255} : glow_alpha})) << i;
    }
    // Ray 0 (angle 0, even: L = 0.44 * 50 = 22), pass 3, segment 0: from the
    // centre to 22 / 6 along x, width (1 * 0.045 * 50 + 0.35) * (3 * 1.6 + 1).
    EXPECT_EQ(strokes[0].points, (std::vector<model::Point>{{50.0f, 25.0f}, {50.0f + 1.0f / 6.0f * 22.0f, 25.0f}}));
    // The factor 3 * 1.6 + 1 = 5.8 makes pass 3 the widest, scaling the base width 0.045 * 50 +
    // 0.35 = 2.6 to about 15.08.
    EXPECT_FLOAT_EQ(strokes[0].width, (0.045f * 50.0f + 0.35f) * 5.8f);
    // Ray 1 points down (90 degrees), odd: L = 0.33 * 50; its core's last segment ends at the tip.
    const auto& tip = strokes[24 + 23].points[1];
    EXPECT_NEAR(tip.x, 50.0f, 1e-4f);
    EXPECT_NEAR(tip.y, 25.0f + 0.33f * 50.0f, 1e-4f);
}

TEST(EffectStrokes, MotionLinesFollowTheFormulasAndRepeat) {
    model::Motion motion;
    motion.density = 4;
    motion.angle = 0.0f;
    motion.length = 0.5f;
    motion.thickness = 2.0f;
    motion.color = {20, 25, 35, 200};
    const float w = 80.0f, h = 40.0f;
    const auto strokes = effects::effect_strokes(motion, w, h);
    ASSERT_EQ(strokes.size(), 4u);
    // A second call must give equal strokes, so the variation comes from the hash and not from a
    // random source.
    EXPECT_EQ(effects::effect_strokes(motion, w, h), strokes);

    // Line 0: phi = 0.55 pi; s = 4034571837.
    const std::uint32_t s = 4'034'571'837u;
    const float phi = (0.0f / 4.0f * 0.9f + 0.55f) * 3.1415927f;
    const float along = std::cos(phi) * w * 0.27f;
    const float across = std::sin(phi) * h * 0.32f;
    // 40 * 0.24 * 0.5 = 4.8. The jitter takes 25% to 100% of this span, from a hash of the seed
    // plus a fixed offset.
    const float span = 40.0f * 0.24f * 0.5f;
    const float jitter = (effects::effect_hash(s + 1'066'084'684u) * 0.75f + 0.25f) * span;
    ASSERT_EQ(strokes[0].points.size(), 2u);
    // The line runs from jitter to the left of its anchor up to the anchor itself, and stays
    // horizontal because the angle is 0.
    EXPECT_FLOAT_EQ(strokes[0].points[0].x, 40.0f + along - jitter);
    EXPECT_FLOAT_EQ(strokes[0].points[0].y, 20.0f + across);
    EXPECT_FLOAT_EQ(strokes[0].points[1].x, 40.0f + along);
    EXPECT_LT(strokes[0].points[1].x, 40.0f);  // behind the centre
    // The alpha is the colour's 200 scaled by a hash-based factor between 0.45 and 1, truncated by
    // the cast.
    EXPECT_EQ(strokes[0].color.a, static_cast<std::uint8_t>((effects::effect_hash(s) * 0.55f + 0.45f) * 200.0f));
    // The width is the thickness times a hash-based factor between 0.5 and 1.5, giving 1 to 3
    // here.
    EXPECT_FLOAT_EQ(strokes[0].width, (effects::effect_hash(s + 433'341'138u) + 0.5f) * 2.0f);
}

TEST(EffectStrokes, WindWithoutCurveGivesStraightLinesOfTwentyOnePoints) {
    model::Wind wind;
    wind.curve = 0.0f;
    wind.density = 6;
    const auto strokes = effects::effect_strokes(wind, 120.0f, 90.0f);
    ASSERT_EQ(strokes.size(), 6u);
    for (const auto& stroke : strokes) {
        ASSERT_EQ(stroke.points.size(), 21u);
        const model::Point a = stroke.points.front(), b = stroke.points.back();
        for (const model::Point& p : stroke.points) {
            // The cross product of a-to-b with a-to-p is zero only when p lies on the line through
            // the two ends; 1e-2 allows for float rounding.
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            EXPECT_NEAR(cross, 0.0f, 1e-2f);
        }
    }
}

TEST(EffectStrokes, NothingForAnEmptyLayerOrInvalidParameters) {
    model::Glint five_rays;
    five_rays.rays = 5;
    // Five rays fails validation (see the 5 rays case below), so the layer draws nothing; a zero
    // width, a negative height or a NaN size likewise gives no strokes.
    EXPECT_TRUE(effects::effect_strokes(five_rays, 100.0f, 100.0f).empty());
    EXPECT_TRUE(effects::effect_strokes(model::Glint{}, 0.0f, 100.0f).empty());
    EXPECT_TRUE(effects::effect_strokes(model::Motion{}, 100.0f, -1.0f).empty());
    EXPECT_TRUE(effects::effect_strokes(model::Wind{}, std::nanf(""), 100.0f).empty());
}

// Builds a default Effect, lets the lambda change one field, and returns the result as a
// LayerEffect, so each table row differs from the defaults in exactly one place.
template <typename Effect, typename Change>
model::LayerEffect changed(Change change) {
    Effect effect;
    change(effect);
    return effect;
}

TEST(EffectIsValid, BoundsAreInclusive) {
    struct Case {
        const char* name;
        model::LayerEffect effect;
        bool valid;
    };
    // Rows sit on a bound or just past it: angle -360 passes while 360.5 fails, glow 1 passes
    // while 1.01 fails, rays 6 and 8 pass while 5 fails, density 4 and 128 pass while 3 and 129
    // fail, thickness 0.1 passes while 12.01 fails, length 0 passes while a negative one fails,
    // and curve -1 passes while 1.01 fails. NaN and infinity fail.
    const std::vector<Case> cases = {
        {"defaults glint", model::Glint{}, true},
        {"defaults motion", model::Motion{}, true},
        {"defaults wind", model::Wind{}, true},
        {"angle -360", changed<model::Glint>([](auto& e) { e.angle = -360.0f; }), true},
        {"angle 360.5", changed<model::Glint>([](auto& e) { e.angle = 360.5f; }), false},
        {"angle NaN", changed<model::Wind>([](auto& e) { e.angle = std::numeric_limits<float>::quiet_NaN(); }), false},
        {"glow 1", changed<model::Glint>([](auto& e) { e.glow = 1.0f; }), true},
        {"glow above 1", changed<model::Glint>([](auto& e) { e.glow = 1.01f; }), false},
        {"6 rays", changed<model::Glint>([](auto& e) { e.rays = 6; }), true},
        {"8 rays", changed<model::Glint>([](auto& e) { e.rays = 8; }), true},
        {"5 rays", changed<model::Glint>([](auto& e) { e.rays = 5; }), false},
        {"density 4", changed<model::Motion>([](auto& e) { e.density = 4; }), true},
        {"density 3", changed<model::Motion>([](auto& e) { e.density = 3; }), false},
        {"density 128", changed<model::Wind>([](auto& e) { e.density = 128; }), true},
        {"density 129", changed<model::Wind>([](auto& e) { e.density = 129; }), false},
        {"thickness 0.1", changed<model::Motion>([](auto& e) { e.thickness = 0.1f; }), true},
        {"thickness 12.01", changed<model::Motion>([](auto& e) { e.thickness = 12.01f; }), false},
        {"thickness infinite", changed<model::Wind>([](auto& e) { e.thickness = INFINITY; }), false},
        {"length 0", changed<model::Motion>([](auto& e) { e.length = 0.0f; }), true},
        {"length negative", changed<model::Wind>([](auto& e) { e.length = -0.01f; }), false},
        {"curve -1", changed<model::Wind>([](auto& e) { e.curve = -1.0f; }), true},
        {"curve 1.01", changed<model::Wind>([](auto& e) { e.curve = 1.01f; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(effects::effect_is_valid(c.effect), c.valid) << c.name;
}

}  // namespace
