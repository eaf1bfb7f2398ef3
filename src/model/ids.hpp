#pragma once

#include <cstdint>
#include <limits>

#include "base/error.hpp"
#include "model/story.hpp"

namespace model {

// The largest u64 is never an id and `next_id` never reaches it, so the last
// id that can be handed out is one below the value that exhausts the space.
inline constexpr std::uint64_t exhausted_next_id = std::numeric_limits<std::uint64_t>::max() - 1;
inline constexpr std::uint64_t largest_story_id = exhausted_next_id - 1;

// Hands out `next_id` and advances it; refuses with "Story ID space exhausted"
// and leaves the story unchanged when no id is left.
[[nodiscard]] base::Result<std::uint64_t> allocate_id(Story& story);

// The largest id held by chapters, beats, layers, assets, locations and
// bubble presets; 0 when none holds one.
[[nodiscard]] std::uint64_t max_story_id(const Story& story);

}  // namespace model
