#pragma once

#include <cstdint>
#include <span>

#include "compositor/image_format.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace compositor::codecs {

// Decodes the common PNGs (8 bits a sample, not interlaced, grey, grey and
// alpha, RGB, RGBA or palette, with an optional tRNS) with ISA-L's inflate,
// which streams about twice as fast as zlib, a few dozen rows at a time, and
// tells `rows_decoded` (when set) after each batch. Gives the very pixels
// libpng gives: every row reported has libpng's pixels even when a later
// fault sends the file to libpng.
// False, with `target` in an unspecified state, for anything else: other
// layouts, and every damaged or unusual file, are left to libpng, which then
// also names the fault in its own words. `target` is already sized to the
// header's width and height.
[[nodiscard]] bool decode_png_fast(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                                   const RowsDecoded& rows_decoded = {});

}  // namespace compositor::codecs
