/*
 * Checks an effect's parameters against inclusive ranges. effect_is_valid visits the variant and
 * calls the valid overload for the alternative it holds.
 */
#include "effects/effect_is_valid.hpp"

#include <cmath>

namespace effects {
namespace {

// False for NaN and infinities as well as for values outside lo..hi.
bool within(float value, float lo, float hi) { return std::isfinite(value) && lo <= value && value <= hi; }

constexpr float max_angle = 360.0f;
constexpr std::uint16_t min_density = 4;
constexpr std::uint16_t max_density = 128;
constexpr float min_thickness = 0.1f;
constexpr float max_thickness = 12.0f;

bool density_ok(std::uint16_t density) { return min_density <= density && density <= max_density; }

// A glint allows only 4, 6 or 8 rays. Its glow must lie in 0..1 and its angle within plus or minus
// 360 degrees.
bool valid(const model::Glint& glint) {
    return within(glint.angle, -max_angle, max_angle) && within(glint.glow, 0.0f, 1.0f) &&
           (glint.rays == 4 || glint.rays == 6 || glint.rays == 8);
}

bool valid(const model::Motion& motion) {
    return within(motion.angle, -max_angle, max_angle) && within(motion.length, 0.0f, 1.0f) &&
           density_ok(motion.density) && within(motion.thickness, min_thickness, max_thickness);
}

bool valid(const model::Wind& wind) {
    return within(wind.angle, -max_angle, max_angle) && within(wind.length, 0.0f, 1.0f) &&
           within(wind.curve, -1.0f, 1.0f) && density_ok(wind.density) &&
           within(wind.thickness, min_thickness, max_thickness);
}

}  // namespace

bool effect_is_valid(const model::LayerEffect& effect) {
    // The generic lambda resolves to the valid overload for the held type. A LayerEffect
    // alternative without such an overload does not compile.
    return std::visit([](const auto& parameters) { return valid(parameters); }, effect);
}

}  // namespace effects
