#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace clipping {

// A channel value rounded half away from zero and clamped to 0..255.
[[nodiscard]] inline std::uint8_t to_channel(float value) {
    // fmax maps NaN to 0, keeping the cast defined.
    return static_cast<std::uint8_t>(std::clamp(std::fmax(std::round(value), 0.0f), 0.0f, 255.0f));
}

}  // namespace clipping
