#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "model/selection_mask.hpp"

namespace clipping {

// How a new selection merges into an existing one.
enum class MaskCombine : std::uint8_t {
    Replace,   // the new selection alone
    Add,       // union
    Subtract,  // existing minus new
};

// Merges `source` into `target` word by word; "Selection sizes differ" leaves
// the target unchanged.
[[nodiscard]] base::Result<void> combine_masks(model::SelectionMask& target, const model::SelectionMask& source,
                                               MaskCombine mode);

// Keeps the target bits that are also set in `source`; "Selection sizes differ"
// leaves the target unchanged.
[[nodiscard]] base::Result<void> intersect_masks(model::SelectionMask& target, const model::SelectionMask& source);

}  // namespace clipping
