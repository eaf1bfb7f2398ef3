/*
 * Compares two entry lists element by element with ChronologyEntry's own equality.
 */
#include "timeline/entries_equal.hpp"

#include <algorithm>

namespace timeline {

bool entries_equal(std::span<const model::ChronologyEntry> a, std::span<const model::ChronologyEntry> b) {
    // Lists of different lengths compare unequal.
    return std::ranges::equal(a, b);
}

}  // namespace timeline
