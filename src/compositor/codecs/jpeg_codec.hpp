#pragma once

#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/image_format.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace compositor::codecs {

// Errors carry libjpeg's own text.
[[nodiscard]] base::Result<ImageSize> read_jpeg_size(std::span<const std::uint8_t> bytes);
// Decodes into `target`, already sized to the header's width and height,
// telling `rows_decoded` as scanlines come out (CMYK files: once, at the end).
[[nodiscard]] base::Result<void> decode_jpeg(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                                             const RowsDecoded& rows_decoded = {});

}  // namespace compositor::codecs
