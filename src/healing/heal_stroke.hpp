#pragma once

#include <span>

#include "base/error.hpp"
#include "healing/heal_patch.hpp"
#include "model/story.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace healing {

// The content-aware brush: the painted pixels of the stroke (chapter pixels)
// filled from their surroundings.
[[nodiscard]] base::Result<HealPatch> heal_stroke(const model::Chapter& chapter, const story_file::ImageStore& images,
                                                  std::span<const model::Point> points, float brush_size);

}  // namespace healing
