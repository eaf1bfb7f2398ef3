#pragma once

#include <span>

#include "base/error.hpp"
#include "healing/heal_patch.hpp"
#include "model/story.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace healing {

inline constexpr float min_blur_distance = 1.0f;
inline constexpr float max_blur_distance = 128.0f;

// The painted pixels of the stroke blurred along the angle (degrees, 0 to the
// right, positive downwards) over `distance` pixels centred on each pixel.
[[nodiscard]] base::Result<HealPatch> motion_blur_stroke(const model::Chapter& chapter,
                                                         const story_file::ImageStore& images,
                                                         std::span<const model::Point> points, float brush_size,
                                                         float distance, float angle);

}  // namespace healing
