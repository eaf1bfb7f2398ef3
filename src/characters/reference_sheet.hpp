#pragma once

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace characters {

// An opaque sheet with the character's name and one captioned cell per
// reference image (its own image first), each image scaled to fit its cell.
// The first missing or unreadable image fails the whole sheet.
[[nodiscard]] base::Result<compositor::RgbaBitmap> reference_sheet(const model::Story& story,
                                                                   const story_file::ImageStore& images,
                                                                   const model::Asset& character);

}  // namespace characters
