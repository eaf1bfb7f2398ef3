/*
 * Creates and checks masks against the shared side and pixel limits. Dimensions are always checked
 * first, so word counts and padding are computed only for bounded sizes.
 */
#include "clipping/mask_checks.hpp"

namespace clipping {
namespace {

bool dimensions_valid(std::uint32_t width, std::uint32_t height) {
    // The 64-bit product keeps a large width times height from wrapping.
    return width >= 1 && width <= max_mask_side && height >= 1 && height <= max_mask_side &&
           static_cast<std::uint64_t>(width) * height <= max_mask_pixels;
}

}  // namespace

base::Result<model::SelectionMask> empty_mask(std::uint32_t width, std::uint32_t height) {
    if (!dimensions_valid(width, height)) return base::fail("Invalid selection dimensions");
    model::SelectionMask mask{width, height, {}};
    mask.bits.assign(mask_word_count(width, height), 0);
    return mask;
}

base::Result<void> validate_mask(const model::SelectionMask& mask) {
    if (!dimensions_valid(mask.width, mask.height)) return base::fail("Invalid selection dimensions");
    if (mask.bits.size() != mask_word_count(mask.width, mask.height)) return base::fail("Invalid selection data");
    // Example: 10 x 10 is 100 bits in 2 words, with 36 bits used in the last one, so bits 36..63
    // must be clear. Valid dimensions guarantee at least one word for back().
    const std::uint32_t used_in_last = (mask.width * mask.height) % 64;
    if (used_in_last != 0 && (mask.bits.back() >> used_in_last) != 0) {
        return base::fail("Invalid selection padding");
    }
    return {};
}

}  // namespace clipping
