#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/image_clip.hpp"

namespace cutout {

// The backing is computed on a grid of at most this many cells a side.
inline constexpr std::uint32_t max_backing_grid_side = 2048;
// Pixels above this alpha count as the subject the halo surrounds.
inline constexpr std::uint8_t backing_subject_alpha = 8;

struct BackingGrid {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float scale = 1.0f;  // cells per bitmap pixel

    friend bool operator==(const BackingGrid&, const BackingGrid&) = default;
};

// The working grid for a bitmap of the given (non-zero) size.
[[nodiscard]] BackingGrid backing_grid(std::uint32_t width, std::uint32_t height);

// Lays a coloured halo behind the subject (pixels with alpha above 8): full
// within reach minus the soft band, fading out at the reach, gaps up to `gaps`
// pixels wide bridged. Opaque pixels are never changed.
[[nodiscard]] base::Result<void> apply_backing(compositor::RgbaBitmap& bitmap, const model::BackingSettings& backing);

}  // namespace cutout
