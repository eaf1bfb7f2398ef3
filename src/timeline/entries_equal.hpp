#pragma once

#include <span>

#include "model/world.hpp"

namespace timeline {

// Same length and equal entries (chapter id, when, summary) in order.
[[nodiscard]] bool entries_equal(std::span<const model::ChronologyEntry> a, std::span<const model::ChronologyEntry> b);

}  // namespace timeline
