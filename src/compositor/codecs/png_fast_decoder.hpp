#pragma once

#include <cstdint>
#include <span>

#include "compositor/rgba_bitmap.hpp"

namespace compositor::codecs {

// Decodes the common PNGs (8 bits a sample, not interlaced, grey, grey and
// alpha, RGB, RGBA or palette, with an optional tRNS) with libdeflate, which
// inflates about twice as fast as zlib. Gives the very pixels libpng gives.
// False, with `target` in an unspecified state, for anything else: other
// layouts, and every damaged or unusual file, are left to libpng, which then
// also names the fault in its own words. `target` is already sized to the
// header's width and height.
[[nodiscard]] bool decode_png_fast(std::span<const std::uint8_t> bytes, RgbaBitmap& target);

}  // namespace compositor::codecs
