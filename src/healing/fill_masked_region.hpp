#pragma once

#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace healing {

// Fills larger than this on their longer side are done at reduced size and scaled back.
inline constexpr std::uint32_t max_fill_working_side = 768;

// A transparent image of the region's size whose masked pixels hold the
// filled colour, opaque. Large regions are filled at a reduced size.
[[nodiscard]] base::Result<compositor::RgbaBitmap> fill_masked_region(const compositor::RgbaBitmap& image,
                                                                      std::span<const std::uint8_t> mask);

}  // namespace healing
