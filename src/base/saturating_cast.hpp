#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace base {

// Float to integer the way the pixel and layout arithmetic expects it:
// truncation toward zero, saturating at the target's range, NaN to 0.
// A plain static_cast is undefined outside the range.
template <std::integral To, std::floating_point From>
constexpr To saturating_cast(From value) {
    if (std::isnan(value)) return 0;
    constexpr From lowest = static_cast<From>(std::numeric_limits<To>::lowest());
    // max() may round up when converted (e.g. 2^63 - 1 becomes 2^63), so compare with >=.
    constexpr From highest = static_cast<From>(std::numeric_limits<To>::max());
    if (value <= lowest) return std::numeric_limits<To>::lowest();
    if (value >= highest) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}

}  // namespace base
