#pragma once

#include "base/error.hpp"
#include "recovery/recovery_entry.hpp"
#include "story_file/story_archive.hpp"

namespace recovery {

// Reads the listed copy while holding its session's claim, provided the
// session still names that copy.
[[nodiscard]] base::Result<story_file::LoadedStory> open_recovery(const RecoveryEntry& entry);

}  // namespace recovery
