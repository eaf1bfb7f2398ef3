#pragma once

#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/image_format.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace compositor::codecs {

// Errors carry libpng's own text.
[[nodiscard]] base::Result<ImageSize> read_png_size(std::span<const std::uint8_t> bytes);
// Decodes into `target`, already sized to the header's width and height: the
// common layouts through the fast decoder, row batch by row batch, everything
// else through libpng, whose rows are told only once all are decoded.
[[nodiscard]] base::Result<void> decode_png(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                                            const RowsDecoded& rows_decoded = {});
// The same through libpng alone.
[[nodiscard]] base::Result<void> decode_png_with_libpng(std::span<const std::uint8_t> bytes, RgbaBitmap& target);

}  // namespace compositor::codecs
