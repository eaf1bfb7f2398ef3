/*
 * Merges two selection masks of equal size 64 pixels at a time by applying one bitwise operation
 * to each pair of words. The sizes are compared first, so a mismatch fails before any word
 * changes.
 */
#include "clipping/combine_masks.hpp"

#include <algorithm>

namespace clipping {
namespace {

bool same_size(const model::SelectionMask& a, const model::SelectionMask& b) {
    return a.width == b.width && a.height == b.height;
}

template <typename Merge>
void merge_words(model::SelectionMask& target, const model::SelectionMask& source, Merge merge) {
    // For valid masks of the same size the counts match; the minimum keeps the loop inside both
    // vectors whatever their lengths.
    const std::size_t count = std::min(target.bits.size(), source.bits.size());
    for (std::size_t i = 0; i < count; ++i) target.bits[i] = merge(target.bits[i], source.bits[i]);
}

}  // namespace

base::Result<void> combine_masks(model::SelectionMask& target, const model::SelectionMask& source, MaskCombine mode) {
    if (!same_size(target, source)) return base::fail("Selection sizes differ");
    switch (mode) {
        case MaskCombine::Replace: merge_words(target, source, [](std::uint64_t, std::uint64_t s) { return s; }); break;
        case MaskCombine::Add:
            merge_words(target, source, [](std::uint64_t t, std::uint64_t s) { return t | s; });
            break;
        case MaskCombine::Subtract:
            // Example: target 0b1100 and source 0b1010 give 0b0100.
            merge_words(target, source, [](std::uint64_t t, std::uint64_t s) { return t & ~s; });
            break;
    }
    return {};
}

base::Result<void> intersect_masks(model::SelectionMask& target, const model::SelectionMask& source) {
    if (!same_size(target, source)) return base::fail("Selection sizes differ");
    merge_words(target, source, [](std::uint64_t t, std::uint64_t s) { return t & s; });
    return {};
}

}  // namespace clipping
