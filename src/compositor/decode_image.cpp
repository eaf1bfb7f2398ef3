/*
 * Turns image bytes into an RGBA bitmap. `checked_image_size` detects the format, reads the header
 * size and applies the import limits before any pixel memory is allocated; `decode_image` then
 * allocates a zeroed bitmap of that size and hands it to `decode_image_into`, which dispatches to
 * the PNG, JPEG or WebP codec. Callers that size the target themselves must call
 * `checked_image_size` first, since `decode_image_into` does no size checks.
 */
#include "compositor/decode_image.hpp"

#include <new>

#include "compositor/codecs/jpeg_codec.hpp"
#include "compositor/codecs/png_codec.hpp"
#include "compositor/codecs/webp_codec.hpp"
#include "compositor/image_format.hpp"

namespace compositor {
namespace {

base::Result<void> decode_pixels(std::span<const std::uint8_t> bytes, ImageFormat format, RgbaBitmap& target,
                                 const RowsDecoded& rows_decoded) {
    switch (format) {
        case ImageFormat::Png:
            return codecs::decode_png(bytes, target, rows_decoded);
        case ImageFormat::Jpeg:
            return codecs::decode_jpeg(bytes, target, rows_decoded);
        case ImageFormat::WebP: {
            auto decoded = codecs::decode_webp(bytes, target);
            // The WebP decoder reports no progress, so all rows are announced at once, and only
            // after success.
            if (decoded && rows_decoded) rows_decoded(target.height);
            return decoded;
        }
    }
    return base::fail("Unknown image format");
}

}  // namespace

base::Result<ImageSize> checked_image_size(std::span<const std::uint8_t> bytes) {
    // Checked before any parsing, so oversized input is never read.
    if (bytes.size() > max_image_bytes) return base::fail("Image exceeds the 64 MB import limit");
    const std::optional<ImageFormat> format = guess_image_format(bytes);
    if (!format) return base::fail("Use a PNG, JPEG, or WebP image");
    const auto size = read_image_size(bytes, *format);
    if (!size) return std::unexpected(size.error().context("Cannot read image dimensions"));
    if (size->width == 0 || size->height == 0 || size->width > max_image_side || size->height > max_image_side) {
        return base::fail("Images must be between 1 and 16,384 pixels on each side");
    }
    // The product is taken in 64 bits: 65,536 by 65,536 is 2^32, which would wrap to 0 in 32 bits.
    if (std::uint64_t{size->width} * size->height > max_image_pixels) {
        return base::fail("Image exceeds the 32 megapixel import limit; resize it before importing");
    }
    return *size;
}

base::Result<void> decode_image_into(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                                     const RowsDecoded& rows_decoded) {
    const std::optional<ImageFormat> format = guess_image_format(bytes);
    if (!format) return base::fail("Use a PNG, JPEG, or WebP image");
    if (auto decoded = decode_pixels(bytes, *format, target, rows_decoded); !decoded) {
        return std::unexpected(std::move(decoded).error().context("Cannot decode image"));
    }
    return {};
}

base::Result<RgbaBitmap> decode_image(std::span<const std::uint8_t> bytes) {
    const auto size = checked_image_size(bytes);
    if (!size) return std::unexpected(size.error());
    RgbaBitmap bitmap;
    try {
        // A failed allocation becomes an ordinary error rather than an exception.
        bitmap = RgbaBitmap::zeroed(size->width, size->height);
    } catch (const std::bad_alloc&) {
        return std::unexpected(base::Error("Out of memory").context("Cannot decode image"));
    }
    if (auto decoded = decode_image_into(bytes, bitmap, {}); !decoded) return std::unexpected(decoded.error());
    return bitmap;
}

}  // namespace compositor
