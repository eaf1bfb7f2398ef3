/*
 * Decodes WebP stills into RGBA bitmaps through libwebp. Both entry points first read the
 * bitstream features from the header and turn libwebp status codes into readable errors; decoding
 * then checks the features against the target's size and has libwebp write straight into the
 * target's pixels.
 */
#include "compositor/codecs/webp_codec.hpp"

#include <webp/decode.h>

namespace compositor::codecs {
namespace {

const char* status_text(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OK: return "OK";
        case VP8_STATUS_OUT_OF_MEMORY: return "WebP decoder ran out of memory";
        case VP8_STATUS_INVALID_PARAM: return "Invalid WebP decoder parameter";
        case VP8_STATUS_BITSTREAM_ERROR: return "WebP bitstream error";
        case VP8_STATUS_UNSUPPORTED_FEATURE: return "Unsupported WebP feature";
        case VP8_STATUS_SUSPENDED: return "WebP decoding suspended";
        case VP8_STATUS_USER_ABORT: return "WebP decoding aborted";
        case VP8_STATUS_NOT_ENOUGH_DATA: return "WebP data ends early";
    }
    // Reached only for a status value outside the listed ones.
    return "Unknown WebP error";
}

base::Result<WebPBitstreamFeatures> read_features(std::span<const std::uint8_t> bytes) {
    WebPBitstreamFeatures features{};
    const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    if (status != VP8_STATUS_OK) return base::fail(status_text(status));
    // Rejecting sizes of zero or below makes the later casts to unsigned exact.
    if (features.width <= 0 || features.height <= 0) return base::fail("Invalid WebP dimensions");
    return features;
}

}  // namespace

base::Result<ImageSize> read_webp_size(std::span<const std::uint8_t> bytes) {
    const auto features = read_features(bytes);
    if (!features) return std::unexpected(features.error());
    return ImageSize{static_cast<std::uint32_t>(features->width), static_cast<std::uint32_t>(features->height)};
}

base::Result<void> decode_webp(std::span<const std::uint8_t> bytes, RgbaBitmap& target) {
    const auto features = read_features(bytes);
    if (!features) return std::unexpected(features.error());
    // Animated files are refused before any pixel work.
    if (features->has_animation) return base::fail("Animated WebP images are not supported");
    // The target was sized from an earlier header read; a mismatch means its buffer no longer
    // matches these bytes.
    if (static_cast<std::uint32_t>(features->width) != target.width ||
        static_cast<std::uint32_t>(features->height) != target.height) {
        return base::fail("WebP size changed between reads");
    }
    // The decoder checks the frame against the buffer and writes nothing past it.
    const int stride = static_cast<int>(target.width * 4);
    // libwebp gives no status here, so every failure gets the same text.
    if (WebPDecodeRGBAInto(bytes.data(), bytes.size(), target.pixels.data(), target.pixels.size(), stride) == nullptr) {
        return base::fail("WebP bitstream error");
    }
    return {};
}

}  // namespace compositor::codecs
