#pragma once

#include "base/error.hpp"
#include "model/story.hpp"

namespace timeline {

inline constexpr std::size_t max_when_bytes = 1024;
inline constexpr std::size_t max_summary_bytes = 20'000;

// At most one entry per existing chapter, with short notes.
[[nodiscard]] base::Result<void> validate_timeline(const model::Story& story);

}  // namespace timeline
