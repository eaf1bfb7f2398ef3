#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace compositor::codecs {

// Filters one row for a PNG image stream as libpng does by default: all five
// filter types are tried and the one whose bytes, read as signed, have the
// smallest sum of magnitudes wins (the lower type on a tie). `out` receives
// the type byte and then the filtered row, so it is one byte longer than
// `row`; `previous` is the unfiltered row above, all zero for the first row,
// and `pixel_bytes` is the distance the Sub, Average and Paeth filters look
// back.
void filter_png_row(std::span<const std::uint8_t> row, std::span<const std::uint8_t> previous, std::size_t pixel_bytes,
                    std::span<std::uint8_t> out);

}  // namespace compositor::codecs
