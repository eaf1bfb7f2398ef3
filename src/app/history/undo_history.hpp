#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "model/story.hpp"

namespace app::history {

// Snapshots kept by `undo` and `redo` together.
inline constexpr std::size_t max_undo_snapshots = 48;

// Whole-story snapshots; part of AppState. Snapshots hold no image bytes:
// those stay shared in the ImageStore under their asset ids.
struct UndoHistory {
    std::deque<model::Story> undo;   // oldest at the front, newest at the back
    std::vector<model::Story> redo;  // most recent on top (back)
};

}  // namespace app::history
