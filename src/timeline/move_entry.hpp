#pragma once

#include <cstdint>
#include <optional>

#include "base/error.hpp"
#include "model/story.hpp"

namespace timeline {

// Moves a chapter's entry in front of the target chapter's entry, or to the
// end without a target. A change stores the whole display list (blank entries
// included) as the timeline; returns whether the timeline changed. On an
// error the story is unchanged.
[[nodiscard]] base::Result<bool> move_entry(model::Story& story, std::uint64_t chapter_id,
                                            std::optional<std::uint64_t> target);

}  // namespace timeline
