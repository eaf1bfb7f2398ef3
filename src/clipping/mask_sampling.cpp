/*
 * Maps a normalised point to a mask pixel by scaling and truncating, and reports false for
 * anything outside the mask.
 */
#include "clipping/mask_sampling.hpp"

#include <cmath>

#include "base/saturating_cast.hpp"

namespace clipping {
namespace {

// Rejects NaN, infinities, negatives and 1.0 itself. Example: u 0.5 on width 7 gives 3.5,
// truncated to column 3.
bool in_unit_range(float value) { return std::isfinite(value) && value >= 0.0f && value < 1.0f; }

}  // namespace

bool sample_mask(const model::SelectionMask& mask, float u, float v) {
    if (!in_unit_range(u) || !in_unit_range(v)) return false;
    // u * width can round up to width itself.
    const auto x = base::saturating_cast<std::uint32_t>(u * static_cast<float>(mask.width));
    const auto y = base::saturating_cast<std::uint32_t>(v * static_cast<float>(mask.height));
    if (x >= mask.width || y >= mask.height) return false;
    return mask_bit(mask, static_cast<std::uint64_t>(y) * mask.width + x);
}

}  // namespace clipping
