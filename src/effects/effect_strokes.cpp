/*
 * Turns a layer effect into line strokes in layer-local pixels. effect_strokes rejects layers
 * without area and invalid parameters, then hands the effect to the one builder for its type,
 * which appends strokes. The builders place points through a Frame centred on the layer, rotated
 * by the effect angle and scaled by the shorter side. All variation comes from effect_hash of
 * seeds that advance by a fixed step per stroke, so equal inputs give equal strokes.
 */
#include "effects/effect_strokes.hpp"

#include <algorithm>
#include <cmath>

#include "base/saturating_cast.hpp"
#include "effects/effect_is_valid.hpp"

namespace effects {
namespace {

constexpr float radians_per_degree = 0.017453292f;
constexpr float pi = 3.1415927f;
// Added to every per-stroke seed; it is also the multiplier inside effect_hash.
constexpr std::uint32_t seed_step = 73'244'475u;

// The layer's centre and shorter side, and the effect's direction.
struct Frame {
    model::Point centre;
    float m;
    float cos_a;
    float sin_a;

    // c + along * (cos a, sin a) + across * (-sin a, cos a)
    [[nodiscard]] model::Point at(float along, float across) const {
        return {centre.x + along * cos_a + across * -sin_a, centre.y + along * sin_a + across * cos_a};
    }
};

Frame frame_for(float width, float height, float angle_degrees) {
    const float a = angle_degrees * radians_per_degree;
    return {{width * 0.5f, height * 0.5f}, std::min(width, height), std::cos(a), std::sin(a)};
}

model::Rgba with_alpha(model::Rgba color, float alpha) {
    // Clamped before the cast, so for example an alpha of 300 becomes 255 and a negative one
    // becomes 0.
    color.a = base::saturating_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
    return color;
}

void add_glint(const model::Glint& glint, float width, float height, std::vector<EffectStroke>& out) {
    // Uses an unrotated frame, because the glint's angle is added to each ray's own angle instead.
    const Frame f = frame_for(width, height, 0.0f);
    const float core_alpha = static_cast<float>(glint.color.a);
    // The glow is a tenth of the core alpha scaled by glow. For example, core alpha 200 with glow
    // 0.5 gives 10.
    const model::Rgba glow_color = with_alpha(glint.color, core_alpha * glint.glow * 0.1f);
    const unsigned n = glint.rays;
    for (unsigned k = 0; k < n; ++k) {
        const float ray = (static_cast<float>(k) * 360.0f / static_cast<float>(n) + glint.angle) * radians_per_degree;
        const float c = std::cos(ray);
        const float s = std::sin(ray);
        // Even rays are longer. On a 100x200 layer, even rays reach 44 px and odd rays 33 px.
        const float length = (k % 2 == 0 ? 0.44f : 0.33f) * f.m;
        // Wide glow passes 3..1 are emitted first and the core pass 0 last, so the core is drawn
        // on top. The widen factor is 5.8 for pass 3 and 1 for pass 0.
        for (int pass = 3; pass >= 0; --pass) {
            if (pass > 0 && glint.glow == 0.0f) continue;
            const float widen = static_cast<float>(pass) * 1.6f + 1.0f;
            const model::Rgba color = pass > 0 ? glow_color : glint.color;
            for (int j = 0; j < 6; ++j) {
                const float t0 = static_cast<float>(j) / 6.0f;
                const float t1 = static_cast<float>(j + 1) / 6.0f;
                // Each ray has six segments, and each segment's width shrinks with the square of
                // its starting fraction, so rays thin towards the tip.
                const float taper = 1.0f - t0;
                out.push_back({{{f.centre.x + t0 * length * c, f.centre.y + t0 * length * s},
                                {f.centre.x + t1 * length * c, f.centre.y + t1 * length * s}},
                               color,
                               (taper * taper * 0.045f * f.m + 0.35f) * widen});
            }
        }
    }
}

void add_motion(const model::Motion& motion, float width, float height, std::vector<EffectStroke>& out) {
    const Frame f = frame_for(width, height, motion.angle);
    const float span = f.m * 0.24f * motion.length;
    const float n = static_cast<float>(motion.density);
    const float alpha = static_cast<float>(motion.color.a);
    std::uint32_t s = 4'034'571'837u;
    for (unsigned i = 0; i < motion.density; ++i, s += seed_step) {
        // phi stays between 0.55π and 1.45π, where the cosine is negative. So every motion stroke
        // sits behind the centre along the effect direction.
        const float phi = (static_cast<float>(i) / n * 0.9f + 0.55f) * pi;
        const float along = std::cos(phi) * width * 0.27f;
        const float across = std::sin(phi) * height * 0.32f;
        // The stroke runs backwards from its ellipse point by 0.25 to 1 times span.
        const float jitter = (effect_hash(s + 1'066'084'684u) * 0.75f + 0.25f) * span;
        out.push_back({{f.at(along - jitter, across), f.at(along, across)},
                       with_alpha(motion.color, (effect_hash(s) * 0.55f + 0.45f) * alpha),
                       (effect_hash(s + 433'341'138u) + 0.5f) * motion.thickness});
    }
}

void add_wind(const model::Wind& wind, float width, float height, std::vector<EffectStroke>& out) {
    constexpr int segments = 20;
    const Frame f = frame_for(width, height, wind.angle);
    const float n = static_cast<float>(wind.density);
    const float alpha = static_cast<float>(wind.color.a);
    std::uint32_t s1 = 2'370'279'929u;
    std::uint32_t s2 = 978'634'904u;
    for (unsigned i = 0; i < wind.density; ++i, s1 += seed_step, s2 += seed_step) {
        // Stroke i falls in the band [i/n, (i+1)/n) shifted by -0.5. Strokes therefore spread
        // evenly across -0.5..0.5 with jitter inside each band.
        const float offset = (effect_hash(s1 + 1'438'432'771u) + static_cast<float>(i)) / n - 0.5f;
        // The stroke starts between -0.4 and -0.1 of the shorter side, and its extent is 0.2..0.8
        // times length.
        const float start = effect_hash(s2 - 465'923'579u) * 0.3f - 0.4f;
        const float extent = (effect_hash(s2 - 26'456'729u) * 0.6f + 0.2f) * wind.length;
        EffectStroke stroke{{},
                            with_alpha(wind.color, (effect_hash(s2) * 0.7f + 0.3f) * alpha),
                            (effect_hash(s1) * 1.3f + 0.35f) * wind.thickness};
        stroke.points.reserve(segments + 1);
        for (int q = 0; q <= segments; ++q) {
            const float l = static_cast<float>(q) / static_cast<float>(segments);
            const float bend = l - 0.5f;
            stroke.points.push_back(
                f.at((extent * l + start) * f.m, (bend * bend * wind.curve * 0.5f + offset * 0.72f) * f.m));
        }
        out.push_back(std::move(stroke));
    }
}

}  // namespace

float effect_hash(std::uint32_t x) {
    const std::uint32_t y = (x >> 16) ^ x;
    const std::uint32_t z = y * 73'244'475u;
    // Takes 16 bits from the middle of the product and divides by 65535, so the result covers 0..1
    // inclusive.
    return static_cast<float>((z >> 8) & 65'535u) / 65535.0f;
}

std::vector<EffectStroke> effect_strokes(const model::LayerEffect& effect, float width, float height) {
    std::vector<EffectStroke> strokes;
    // Written as !(> 0) so a NaN side also yields nothing.
    if (!(width > 0.0f) || !(height > 0.0f) || !effect_is_valid(effect)) return strokes;
    // Exactly one builder matches the held type, so strokes hold only that effect's lines.
    std::visit(
        [&](const auto& parameters) {
            using T = std::decay_t<decltype(parameters)>;
            if constexpr (std::is_same_v<T, model::Glint>) add_glint(parameters, width, height, strokes);
            if constexpr (std::is_same_v<T, model::Motion>) add_motion(parameters, width, height, strokes);
            if constexpr (std::is_same_v<T, model::Wind>) add_wind(parameters, width, height, strokes);
        },
        effect);
    return strokes;
}

}  // namespace effects
