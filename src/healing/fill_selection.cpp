/*
 * Turns a selection mask placed on a chapter into a heal patch. It maps the mask's selected bounds
 * into chapter pixels, widens them by a margin and clamps them to the canvas. It then renders that
 * full-width band, crops the region, rasterises the mask over it and fills it with
 * fill_masked_region. The patch carries its left and top offset within the chapter.
 */
#include "healing/fill_selection.hpp"

#include <algorithm>
#include <cmath>

#include "base/saturating_cast.hpp"
#include "clipping/mask_bounds.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"
#include "compositor/render_region.hpp"
#include "healing/content_aware_fill.hpp"
#include "healing/fill_masked_region.hpp"
#include "healing/stroke_region.hpp"

namespace healing {

namespace {

// The fill samples this far around the selection, in chapter pixels.
constexpr float selection_margin = 96.0f;

std::uint32_t clamp_to(float value, std::uint32_t limit) {
    // The value is capped at the chapter side, so the region never extends past the canvas.
    return std::min(base::saturating_cast<std::uint32_t>(value), limit);
}

}  // namespace

base::Result<HealPatch> fill_selection(const model::Chapter& chapter, const story_file::ImageStore& images,
                                       const model::SelectionMask& mask, const geometry::Rect& placement) {
    // Placement sizes are divided by below, so a non-finite or non-positive placement is refused
    // first.
    const bool placed = std::isfinite(placement.x) && std::isfinite(placement.y) && std::isfinite(placement.width) &&
                        std::isfinite(placement.height) && placement.width > 0.0f && placement.height > 0.0f;
    if (!placed) return base::fail("Invalid selection placement");
    // A mask from outside is checked before its words are read.
    if (auto valid = clipping::validate_mask(mask); !valid) return std::unexpected(valid.error());
    const auto box = clipping::mask_bounds(mask);
    if (!box) return base::fail("No selected pixels");

    const auto mask_width = static_cast<float>(mask.width);
    const auto mask_height = static_cast<float>(mask.height);
    // For a 100-cell-wide mask placed at x 50 with width 200, a box at cell 10 with width 20 gives
    // 70 to 110 in chapter pixels.
    const float box_left = placement.x + static_cast<float>(box->x) / mask_width * placement.width;
    const float box_top = placement.y + static_cast<float>(box->y) / mask_height * placement.height;
    const float box_right = placement.x + static_cast<float>(box->x + box->width) / mask_width * placement.width;
    const float box_bottom = placement.y + static_cast<float>(box->y + box->height) / mask_height * placement.height;
    // Outward rounding plus the 96-pixel margin gives the fill context to sample; the right edge
    // above becomes ceil(110 + 96) = 206.
    const std::uint32_t left = clamp_to(std::floor(box_left - selection_margin), chapter.width);
    const std::uint32_t top = clamp_to(std::floor(box_top - selection_margin), chapter.height);
    const std::uint32_t right = clamp_to(std::ceil(box_right + selection_margin), chapter.width);
    const std::uint32_t bottom = clamp_to(std::ceil(box_bottom + selection_margin), chapter.height);
    // An empty range after clamping means the selection lies entirely off the canvas.
    if (right <= left || bottom <= top) return base::fail("Selection is outside the canvas");
    const std::uint32_t width = right - left;
    const std::uint32_t height = bottom - top;
    // Two limits apply: the cropped region, and the rendered band, which spans the full chapter
    // width.
    if (static_cast<std::uint64_t>(width) * height > max_fill_pixels ||
        static_cast<std::uint64_t>(chapter.width) * height > max_band_pixels) {
        return base::fail("Fill a smaller selection at a time");
    }

    // Full-width rows from top to top + height are rendered, then the region is cropped from the
    // band at left.
    auto band = compositor::render_region_uncached(chapter, images, top, height, chapter.width);
    if (!band) return std::unexpected(band.error());
    const compositor::RgbaBitmap region = compositor::copy_rect(*band, left, 0, width, height);
    FillMask fill(static_cast<std::size_t>(width) * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The mask is sampled at each pixel centre (+0.5) in placement-relative coordinates, where
        // 0 to 1 covers the placement.
        const float v = (static_cast<float>(y + top) + 0.5f - placement.y) / placement.height;
        for (std::uint32_t x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x + left) + 0.5f - placement.x) / placement.width;
            if (clipping::sample_mask(mask, u, v)) fill[static_cast<std::size_t>(y) * width + x] = 1;
        }
    }
    // fill_masked_region applies its own checks, so a region under 5 pixels on a side still fails
    // there.
    auto patch = fill_masked_region(region, fill);
    if (!patch) return std::unexpected(patch.error());
    return HealPatch{std::move(*patch), left, top};
}

}  // namespace healing
