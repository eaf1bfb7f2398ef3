/*
 * Implements the content-aware brush in two steps: stroke_region renders the chapter around the
 * stroke with a margin of at least 48 pixels and marks the painted pixels, then fill_masked_region
 * fills those pixels from the rest of that region. The patch is placed at the region's top-left
 * corner in chapter pixels.
 */
#include "healing/heal_stroke.hpp"

#include "healing/fill_masked_region.hpp"
#include "healing/stroke_region.hpp"

namespace healing {

namespace {
// The content-aware brush samples at least this far around the stroke.
constexpr float heal_margin = 48.0f;
}  // namespace

base::Result<HealPatch> heal_stroke(const model::Chapter& chapter, const story_file::ImageStore& images,
                                    std::span<const model::Point> points, float brush_size) {
    auto region = stroke_region(chapter, images, points, brush_size, heal_margin);
    if (!region) return std::unexpected(region.error());
    auto patch = fill_masked_region(region->image, region->mask);
    if (!patch) return std::unexpected(patch.error());
    return HealPatch{std::move(*patch), region->x, region->y};
}

}  // namespace healing
