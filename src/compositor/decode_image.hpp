#pragma once

#include <cstdint>
#include <span>

#include "base/error.hpp"
#include "compositor/image_format.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace compositor {

// Import limits: every image entering the application passes decode_image.
inline constexpr std::size_t max_image_bytes = 67'108'864;        // 64 MiB, inclusive
inline constexpr std::uint32_t max_image_side = 16'384;           // inclusive, per side
inline constexpr std::uint64_t max_image_pixels = 32'000'000;     // inclusive
inline constexpr std::uint64_t max_decoder_memory = 268'435'456;  // 256 MiB of codec working memory

// Encoded PNG, JPEG or WebP bytes to straight-alpha RGBA8. Size limits are
// checked on the header before any pixel is decoded. Pure; thread-safe.
[[nodiscard]] base::Result<RgbaBitmap> decode_image(std::span<const std::uint8_t> bytes);

// decode_image in two steps, for callers that read the rows as they come.
// First the size from the header, with decode_image's errors for the bytes,
// the format and the limits.
[[nodiscard]] base::Result<ImageSize> checked_image_size(std::span<const std::uint8_t> bytes);
// Then the pixels, into `target` of that size, telling `rows_decoded` as rows
// are done (all of them at the latest when the decoding succeeds), with
// decode_image's errors for the pixels.
[[nodiscard]] base::Result<void> decode_image_into(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                                                   const RowsDecoded& rows_decoded);

}  // namespace compositor
