#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/error.hpp"
#include "model/story.hpp"
#include "recovery/recovery_entry.hpp"
#include "recovery/session.hpp"
#include "story_file/image_store.hpp"

namespace recovery {

// Writes the story as a new snapshot of the session and then points
// "current.json" at it in one rename; the previous copy stays valid until then
// and is removed only afterwards.
[[nodiscard]] base::Result<RecoveryEntry> commit_snapshot(RecoverySession& session, const model::Story& story,
                                                          const story_file::ImageStore& images,
                                                          const std::optional<std::filesystem::path>& original_path,
                                                          std::uint64_t revision);

// Removes the session's "current.json" and the snapshot it names; the session
// folder and its "owner.lock" stay.
[[nodiscard]] base::Result<void> discard_current(RecoverySession& session);

}  // namespace recovery
