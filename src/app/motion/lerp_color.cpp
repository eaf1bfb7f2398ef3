/*
 * Blends two colours channel by channel in float and rounds back to bytes. A NaN t counts as 0,
 * giving a. For example, a channel from 100 to 200 at t 0.25 gives 125.
 */
#include "app/motion/lerp_color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app::motion {

appearance::Color lerp_color(appearance::Color a, appearance::Color b, float t) {
    const float amount = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const auto channel = [amount](std::uint8_t from, std::uint8_t to) {
        const float blended = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * amount;
        return static_cast<std::uint8_t>(std::clamp(std::round(blended), 0.0f, 255.0f));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace app::motion
