#pragma once

#include <cstdint>
#include <vector>

#include "compositor/rgba_bitmap.hpp"

namespace healing {

// One byte a pixel of a region, row-major: non-zero marks a pixel to fill.
using FillMask = std::vector<std::uint8_t>;

// The repaired pixels of a healing, fill or motion blur, opaque, on a
// transparent image; (x, y) is its top-left corner in chapter pixels.
struct HealPatch {
    compositor::RgbaBitmap image;
    std::uint32_t x = 0;
    std::uint32_t y = 0;

    friend bool operator==(const HealPatch&, const HealPatch&) = default;
};

// A rendered part of the chapter with the painted pixels of a stroke over it.
struct StrokeRegion {
    compositor::RgbaBitmap image;
    FillMask mask;
    std::uint32_t x = 0;
    std::uint32_t y = 0;

    friend bool operator==(const StrokeRegion&, const StrokeRegion&) = default;
};

}  // namespace healing
