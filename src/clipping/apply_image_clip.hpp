#pragma once

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/image_clip.hpp"

namespace clipping {

// Cuts the selection out of the decoded source image: hides unselected pixels,
// shades the edge band by its pattern and contour, then lays the backing halo.
// A refused clip leaves the bitmap untouched.
[[nodiscard]] base::Result<void> apply_image_clip(compositor::RgbaBitmap& bitmap, const model::ImageClip& clip);

}  // namespace clipping
