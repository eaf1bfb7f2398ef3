#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "model/image_clip.hpp"

namespace cutout {

inline constexpr std::uint16_t max_edge_width = 512;
inline constexpr std::uint16_t min_dot_scale = 2;
inline constexpr std::uint16_t max_dot_scale = 128;
inline constexpr std::uint16_t max_backing_reach = 512;
inline constexpr std::uint16_t max_backing_gaps = 128;
inline constexpr std::uint8_t max_backing_softness = 100;

// Nothing, or "Invalid cutout backing settings".
[[nodiscard]] base::Result<void> backing_is_valid(const model::BackingSettings& backing);

// Checks a clip against the size of its image: the mask itself, its size,
// the edge settings and the backing, the first failure returned.
[[nodiscard]] base::Result<void> validate_clip(const model::ImageClip& clip, std::uint32_t width, std::uint32_t height);

}  // namespace cutout
