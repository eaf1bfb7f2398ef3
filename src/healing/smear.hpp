#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace healing {

inline constexpr std::uint32_t max_smear_length = 256;
inline constexpr std::uint32_t max_smear_side = 16'384;
inline constexpr std::uint64_t max_smear_pixels = 4'000'000;

// Streaks trailing a cut-out along the angle (degrees, 0 to the right,
// positive downwards), on an image grown by `length` on every side: each
// pixel shows the strongest edge of the cut-out found along the direction.
// The cut-out itself is not drawn.
[[nodiscard]] base::Result<compositor::RgbaBitmap> generate_smear(const compositor::RgbaBitmap& cutout,
                                                                  std::uint32_t length, float angle,
                                                                  std::uint8_t threshold);

}  // namespace healing
