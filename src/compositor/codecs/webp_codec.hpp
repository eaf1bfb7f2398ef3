#pragma once

#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/image_format.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace compositor::codecs {

// Errors carry libwebp's own text.
[[nodiscard]] base::Result<ImageSize> read_webp_size(std::span<const std::uint8_t> bytes);
// Decodes into `target`, already sized to the header's width and height.
[[nodiscard]] base::Result<void> decode_webp(std::span<const std::uint8_t> bytes, RgbaBitmap& target);

}  // namespace compositor::codecs
