#pragma once

#include <vector>

#include "model/story.hpp"

namespace timeline {

// The stored entries in their order, then a blank entry for each chapter (in
// chapter order) that no stored entry names.
[[nodiscard]] std::vector<model::ChronologyEntry> display_entries(const model::Story& story);

}  // namespace timeline
