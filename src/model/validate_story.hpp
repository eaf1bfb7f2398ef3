#pragma once

#include <cstddef>

#include "base/error.hpp"
#include "model/lettering.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace model {

// The most assets and chapters a story holds; screens disable their "add"
// controls at these counts.
inline constexpr std::size_t max_assets = 4096;
inline constexpr std::size_t max_chapters = 1000;

// The byte limits of the stored texts: names, titles and labels, and the long
// texts (synopsis, style, notes, prompts, scripts, character details).
inline constexpr std::size_t max_name_bytes = 4096;
inline constexpr std::size_t max_text_bytes = 1'000'000;

// The one gate a story passes before every write and after every read: every
// limit, reference, id and stored image header, checked in a fixed order so
// that one story always gives the same first failure. Decodes no pixels.
[[nodiscard]] base::Result<void> validate_story(const Story& story, const story_file::ImageStore& images);

// Checks a bubble style for a layer of the given size (presets use 640 x 160).
[[nodiscard]] base::Result<void> validate_text_style(const TextStyle& style, float width, float height);

}  // namespace model
