#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/selection_mask.hpp"

namespace clipping {

// The bit of pixel `index` (y * width + x). Callers index only inside a valid
// mask, so an index past the words is a broken invariant.
[[nodiscard]] inline bool mask_bit(const model::SelectionMask& mask, std::uint64_t index) {
    const std::uint64_t word = index / 64;
    if (word >= mask.bits.size()) {
        std::fputs("Selection mask index out of range\n", stderr);
        std::abort();
    }
    return ((mask.bits[word] >> (index % 64)) & 1u) != 0;
}

// Selects pixel `index` of a mask whose size the caller has checked.
inline void set_mask_bit(model::SelectionMask& mask, std::uint64_t index) {
    mask.bits[index / 64] |= std::uint64_t{1} << (index % 64);
}

// Whether the pixel under the normalised point (u, v) is selected; false for
// points outside [0, 1) and for non-finite input.
[[nodiscard]] bool sample_mask(const model::SelectionMask& mask, float u, float v);

}  // namespace clipping
