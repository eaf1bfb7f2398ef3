#pragma once

#include <cstdint>

namespace compositor {

// A colour channel from a float: rounded half away from zero (as std::round)
// and clamped to 0..255, NaN giving 0. Written without a library call because
// it runs for every channel of every blended pixel.
[[nodiscard]] inline std::uint8_t to_channel(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    const auto whole = static_cast<std::uint32_t>(value);
    // Below 2^23 the fractional part is exact, so this tie test is exact too.
    return static_cast<std::uint8_t>(whole + (value - static_cast<float>(whole) >= 0.5f ? 1u : 0u));
}

}  // namespace compositor
