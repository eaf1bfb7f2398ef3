#pragma once

#include <cstdint>
#include <unordered_set>

#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::history {

// Keeps a snapshot of the story before the caller changes it, unless it equals
// the newest one, empties `redo` and lets go of image bytes nothing names.
void record_undo_step(AppState& state);

// Ends a running group of preset edits; when there was one, marks the break
// so that the drag still held adds nothing until it is let go.
void break_preset_edit_group(AppState& state);

// Swap the story with the newest snapshot of `undo` (or `redo`) and bring the
// workspace in line with it. Either ends a preset edit group (marking the
// break); with an empty history that is all it does.
void undo(AppState& state);
void redo(AppState& state);

// Adds the id of every asset of the story, with or without image bytes.
void collect_snapshot_image_ids(std::unordered_set<std::uint64_t>& ids, const model::Story& story);

}  // namespace app::history
