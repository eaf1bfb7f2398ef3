/*
 * Defines content equality for image clips and image layers. Shared pointers count as equal when
 * they point at the same object, including when both are null, or when both are set and their
 * pointees compare equal.
 */
#include "model/image_clip.hpp"
#include "model/layer.hpp"

namespace model {

bool operator==(const ImageClip& a, const ImageClip& b) {
    // Pointer equality covers both masks absent and one shared mask. Otherwise both must be set
    // and hold equal contents, so one absent and one present mask compare unequal.
    const bool same_mask = a.selection == b.selection ||
                           (a.selection && b.selection && *a.selection == *b.selection);
    return same_mask && a.edge == b.edge;
}

bool clips_equal(const std::shared_ptr<const ImageClip>& a, const std::shared_ptr<const ImageClip>& b) {
    if (a == b) return true;  // both absent, or the very same shared clip
    return a && b && *a == *b;
}

bool operator==(const Image& a, const Image& b) {
    return a.asset_id == b.asset_id && a.mask == b.mask && clips_equal(a.clip, b.clip) &&
           a.source_rect == b.source_rect;
}

}  // namespace model
