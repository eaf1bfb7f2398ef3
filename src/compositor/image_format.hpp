#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "base/error.hpp"

namespace compositor {

// The image formats the application accepts.
enum class ImageFormat { Png, Jpeg, WebP };

// The format named by the leading bytes (the file name plays no part). Empty
// for unrecognised data and for every other format (GIF, BMP, TIFF, ICO, ...).
[[nodiscard]] std::optional<ImageFormat> guess_image_format(std::span<const std::uint8_t> bytes);

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Told by a decoder that rows 0..rows - 1 of its target hold their final
// pixels: they are written no more, so other threads may read them. Called
// from the decoding thread, with a growing count; must not throw.
using RowsDecoded = std::function<void(std::uint32_t rows)>;

// Width and height from the image header, without decoding any pixel. The
// error is the codec's own text; callers wrap it in their own sentence.
[[nodiscard]] base::Result<ImageSize> read_image_size(std::span<const std::uint8_t> bytes, ImageFormat format);

}  // namespace compositor
