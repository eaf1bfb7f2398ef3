/*
 * Checks cutout clip settings against fixed limits. validate_clip runs its checks in order and
 * returns the first failure. Its last check is backing_is_valid, which apply_backing also calls
 * before drawing.
 */
#include "cutout/validate_clip.hpp"

#include "clipping/mask_checks.hpp"

namespace cutout {

base::Result<void> backing_is_valid(const model::BackingSettings& backing) {
    // Each limit is inclusive, so a value equal to its maximum passes.
    if (backing.reach > max_backing_reach || backing.gaps > max_backing_gaps ||
        backing.softness > max_backing_softness) {
        return base::fail("Invalid cutout backing settings");
    }
    return {};
}

base::Result<void> validate_clip(const model::ImageClip& clip, std::uint32_t width, std::uint32_t height) {
    // A clip without a mask holds no selection data at all.
    if (!clip.selection) return base::fail("Invalid selection data");
    const model::SelectionMask& mask = *clip.selection;
    // The mask's own check runs before the size comparison, so a malformed mask reports its own
    // error instead of a size mismatch.
    if (auto valid = clipping::validate_mask(mask); !valid) return valid;
    if (mask.width != width || mask.height != height) {
        return base::fail("Selection does not match original image dimensions");
    }
    const model::EdgeSettings& edge = clip.edge;
    // Edge width may be at most 512, and dot_scale must lie within 2..128.
    if (edge.width > max_edge_width || edge.dot_scale < min_dot_scale || edge.dot_scale > max_dot_scale) {
        return base::fail("Invalid selection edge settings");
    }
    return backing_is_valid(edge.backing);
}

}  // namespace cutout
