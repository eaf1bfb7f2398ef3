/*
 * Recognises PNG, JPEG and WebP by their leading signature bytes and hands size reading to the
 * matching codec.
 */
#include "compositor/image_format.hpp"

#include <algorithm>
#include <array>

#include "compositor/codecs/jpeg_codec.hpp"
#include "compositor/codecs/png_codec.hpp"
#include "compositor/codecs/webp_codec.hpp"

namespace compositor {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::size_t offset, std::span<const std::uint8_t> signature) {
    // The length check comes first, so data shorter than offset plus signature is simply no match.
    return bytes.size() >= offset + signature.size() &&
           std::ranges::equal(bytes.subspan(offset, signature.size()), signature);
}

constexpr std::array<std::uint8_t, 8> png_file_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> jpeg_signature = {0xff, 0xd8, 0xff};
constexpr std::array<std::uint8_t, 4> riff_signature = {'R', 'I', 'F', 'F'};
constexpr std::array<std::uint8_t, 4> webp_signature = {'W', 'E', 'B', 'P'};

}  // namespace

std::optional<ImageFormat> guess_image_format(std::span<const std::uint8_t> bytes) {
    if (starts_with(bytes, 0, png_file_signature)) return ImageFormat::Png;
    if (starts_with(bytes, 0, jpeg_signature)) return ImageFormat::Jpeg;
    // WebP is a RIFF container: bytes 4..7 hold its size and are not checked, only the form type
    // at offset 8.
    if (starts_with(bytes, 0, riff_signature) && starts_with(bytes, 8, webp_signature)) return ImageFormat::WebP;
    return std::nullopt;
}

base::Result<ImageSize> read_image_size(std::span<const std::uint8_t> bytes, ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return codecs::read_png_size(bytes);
        case ImageFormat::Jpeg: return codecs::read_jpeg_size(bytes);
        case ImageFormat::WebP: return codecs::read_webp_size(bytes);
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return base::fail("Unknown image format");
}

}  // namespace compositor
