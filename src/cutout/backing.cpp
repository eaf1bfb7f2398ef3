/*
 * Lays a coloured halo behind the subject of a cutout bitmap. The bitmap is mapped onto a cell
 * grid of at most max_backing_grid_side a side, and each cell under a pixel with alpha above
 * backing_subject_alpha is marked. Gaps are optionally closed by growing, then shrinking, the
 * marked cells on chamfer distances. A per-cell halo strength is built, then sampled bilinearly
 * under every non-opaque pixel. Distances are counted in eighths of a cell throughout.
 */
#include "cutout/backing.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/saturating_cast.hpp"
#include "compositor/channel.hpp"
#include "clipping/distance_field.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"
#include "cutout/validate_clip.hpp"

namespace cutout {
namespace {

// Distance fields reach this far (two cells) beyond the distance that matters.
constexpr std::uint32_t distance_margin = 16;

// Keeps a distance cap within 16 bits rather than letting it wrap.
std::uint16_t capped(std::uint32_t value) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 65'535)); }

// Marks the cells under every pixel with alpha above the subject threshold.
bool mark_subject(const compositor::RgbaBitmap& bitmap, const BackingGrid& grid, model::SelectionMask& subject) {
    bool any = false;
    for (std::uint32_t y = 0; y < bitmap.height; ++y) {
        // Computed in 64 bits; y < bitmap.height keeps cy below grid.height. Example: 4096 rows on
        // 2048 cells put rows 4094 and 4095 both in cell 2047.
        const std::uint64_t cy = std::uint64_t{y} * grid.height / bitmap.height;
        const auto row = bitmap.row(y);
        for (std::uint32_t x = 0; x < bitmap.width; ++x) {
            if (row[std::size_t{x} * 4 + 3] <= backing_subject_alpha) continue;
            const std::uint64_t cx = std::uint64_t{x} * grid.width / bitmap.width;
            clipping::set_mask_bit(subject, cy * grid.width + cx);
            any = true;
        }
    }
    return any;
}

// Closes gaps of the subject: grow by `g` eighths of a cell, then shrink back.
void close_gaps(model::SelectionMask& subject, std::uint16_t g) {
    // The field reaches past g by the margin, so every distance up to g is measured.
    const std::uint16_t cap = capped(std::uint32_t{g} + distance_margin);
    const std::vector<std::uint16_t> outward = clipping::chamfer_distance_field(subject, cap);
    model::SelectionMask grown = subject;
    for (std::size_t i = 0; i < outward.size(); ++i) {
        if (outward[i] <= g) clipping::set_mask_bit(grown, i);
    }
    // A grown cell joins the subject where its value in the grown mask's field is at least g, so
    // only what survives shrinking by g is added. Bits are only ever set, so no original subject
    // cell is lost.
    const std::vector<std::uint16_t> inward = clipping::chamfer_distance_field(grown, cap);
    for (std::size_t i = 0; i < inward.size(); ++i) {
        if (clipping::mask_bit(grown, i) && inward[i] >= g) clipping::set_mask_bit(subject, i);
    }
}

// Halo strength per cell: 1 on the subject, a smoothstep fade over the band B
// ending at the reach R (both in cells).
std::vector<float> halo_field(const model::SelectionMask& subject, float reach, std::uint8_t softness) {
    // The reach in cells plus two cells of margin, converted to eighths and clamped to 16 bits.
    const float cap = std::clamp(std::ceil((2.0f + reach) * 8.0f), 0.0f, 65'535.0f);
    const std::vector<std::uint16_t> distance =
        clipping::chamfer_distance_field(subject, base::saturating_cast<std::uint16_t>(cap));
    // This works out to reach * softness / 100, at least 1/8 cell so the division below never sees
    // zero. Example: reach 10 cells and softness 30 give a band of 3, so the halo is full out to 7
    // cells and reaches 0 at 10.
    const float band = std::max(reach - (1.0f - static_cast<float>(softness) / 100.0f) * reach, 0.125f);
    std::vector<float> halo(distance.size(), 0.0f);
    for (std::size_t i = 0; i < halo.size(); ++i) {
        if (clipping::mask_bit(subject, i)) {
            halo[i] = 1.0f;
        } else if (reach > 0.0f) {
            const float f = std::clamp((reach - static_cast<float>(distance[i]) / 8.0f) / band, 0.0f, 1.0f);
            halo[i] = f * f * (3.0f - 2.0f * f);
        }
    }
    return halo;
}

struct Tap {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    float weight = 0.0f;  // share of `second`
};

// Bilinear taps of the cell grid for the centre of pixel `pixel` on one axis.
Tap tap(std::uint32_t pixel, std::uint32_t pixels, std::uint32_t cells) {
    // Maps the pixel centre into cell coordinates, clamped to the grid. Example: 4 pixels on 2
    // cells put pixel 1 at 0.25 (cell 0, weight 0.25). Pixel 3 lands at 1.25, clamped to 1, which
    // pairs the last cell with itself at weight 0.
    const float last = static_cast<float>(cells - 1);
    const float at = std::clamp(
        (static_cast<float>(pixel) + 0.5f) * static_cast<float>(cells) / static_cast<float>(pixels) - 0.5f, 0.0f, last);
    const auto first = static_cast<std::uint32_t>(at);
    return {first, std::min(first + 1, cells - 1), at - static_cast<float>(first)};
}

void composite_halo(compositor::RgbaBitmap& bitmap, const BackingGrid& grid, const std::vector<float>& halo,
                    model::Rgba colour) {
    const float colour_alpha = static_cast<float>(colour.a);
    const float colour_channels[3] = {static_cast<float>(colour.r), static_cast<float>(colour.g),
                                      static_cast<float>(colour.b)};
    for (std::uint32_t y = 0; y < bitmap.height; ++y) {
        const Tap ty = tap(y, bitmap.height, grid.height);
        const float* top = halo.data() + std::size_t{ty.first} * grid.width;
        const float* bottom = halo.data() + std::size_t{ty.second} * grid.width;
        for (std::uint32_t x = 0; x < bitmap.width; ++x) {
            const auto p = bitmap.pixel(x, y);
            // Opaque pixels would come out unchanged anyway, so they are skipped.
            if (p[3] == 255) continue;
            const Tap tx = tap(x, bitmap.width, grid.width);
            const float upper = (1.0f - tx.weight) * top[tx.first] + tx.weight * top[tx.second];
            const float lower = (1.0f - tx.weight) * bottom[tx.first] + tx.weight * bottom[tx.second];
            const float h = (1.0f - ty.weight) * upper + ty.weight * lower;
            const float a = static_cast<float>(p[3]) / 255.0f;
            // The pixel lies over the halo, so the halo shows only through the pixel's uncovered
            // share. Example: a = 0.5 with full halo and colour alpha 255 gives hb = 0.5, total
            // alpha 255 and an even colour mix.
            const float hb = (1.0f - a) * h * colour_alpha / 255.0f;
            const float total = a + hb;
            // A fully transparent pixel with no halo under it is left as it is.
            if (total <= 0.0f) continue;
            for (int c = 0; c < 3; ++c) {
                p[c] = compositor::to_channel((static_cast<float>(p[c]) * a + colour_channels[c] * hb) / total);
            }
            p[3] = compositor::to_channel(total * 255.0f);
        }
    }
}

}  // namespace

BackingGrid backing_grid(std::uint32_t width, std::uint32_t height) {
    // Example: an 8192 x 1000 bitmap gives scale 0.25 and a 2048 x 250 grid. Bitmaps within the
    // limit keep scale 1.
    const float scale =
        std::min(1.0f, static_cast<float>(max_backing_grid_side) / static_cast<float>(std::max(width, height)));
    // Float rounding may push k x side just past the limit; the grid never exceeds it.
    auto cells = [scale](std::uint32_t side) {
        const auto n = base::saturating_cast<std::uint32_t>(std::ceil(scale * static_cast<float>(side)));
        return std::clamp<std::uint32_t>(n, 1, max_backing_grid_side);
    };
    return {cells(width), cells(height), scale};
}

base::Result<void> apply_backing(compositor::RgbaBitmap& bitmap, const model::BackingSettings& backing) {
    if (auto valid = backing_is_valid(backing); !valid) return valid;
    if (!backing.enabled || backing.color.a == 0) return {};
    if (bitmap.width == 0 || bitmap.height == 0 ||
        std::uint64_t{bitmap.width} * bitmap.height > clipping::max_mask_pixels) {
        return base::fail("Invalid cutout dimensions");
    }
    const BackingGrid grid = backing_grid(bitmap.width, bitmap.height);
    auto created = clipping::empty_mask(grid.width, grid.height);
    if (!created) return std::unexpected(created.error());
    model::SelectionMask subject = std::move(*created);
    // No subject means no halo, which is not an error.
    if (!mark_subject(bitmap, grid, subject)) return {};

    // Growing from both sides closes a gap twice as wide as g. Example: gaps 20 at scale 0.5 give
    // 20 * 0.5 * 0.5 * 8 = 40 eighths, or 5 cells from each side, bridging 10 cells (20 pixels).
    const auto gap = base::saturating_cast<std::uint16_t>(
        std::clamp(std::round(static_cast<float>(backing.gaps) * grid.scale * 0.5f * 8.0f), 0.0f, 65'535.0f));
    if (gap > 0) close_gaps(subject, gap);

    // The reach is given in pixels and converted to cells here.
    const std::vector<float> halo =
        halo_field(subject, grid.scale * static_cast<float>(backing.reach), backing.softness);
    composite_halo(bitmap, grid, halo, backing.color);
    return {};
}

}  // namespace cutout
