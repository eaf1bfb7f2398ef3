#pragma once

#include "base/error.hpp"
#include "geometry/rect.hpp"
#include "healing/heal_patch.hpp"
#include "model/selection_mask.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace healing {

// The content-aware fill of a pixel selection whose mask is stretched over
// `placement` (chapter pixels), sampling up to 96 pixels around it.
[[nodiscard]] base::Result<HealPatch> fill_selection(const model::Chapter& chapter,
                                                     const story_file::ImageStore& images,
                                                     const model::SelectionMask& mask, const geometry::Rect& placement);

}  // namespace healing
