#pragma once

#include "base/error.hpp"
#include "model/story.hpp"

namespace bubbles {

inline constexpr std::size_t max_bubble_presets = 4096;
inline constexpr std::size_t imported_name_characters = 80;

// Gives a story opened from an older file its presets: the built-in ones when
// it has none, and one "Imported · " preset per distinct look of the text
// layers that link to no preset, which those layers are then linked to.
// All or nothing: on an error the story is unchanged.
[[nodiscard]] base::Result<void> import_legacy_styles(model::Story& story);

}  // namespace bubbles
