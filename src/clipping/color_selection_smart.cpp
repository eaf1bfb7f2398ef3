/*
 * Selects the object under a brush stroke by first finding the background and then growing from
 * the brushed pixels through everything that is not background. border_palette buckets colours
 * sampled along the four image edges, and palette_from keeps the dominant buckets as averaged
 * colours. A pixel is background when it is nearly transparent or within `tolerance` of a palette
 * colour on r, g and b. A breadth-first flood from the edges marks the background connected to
 * them. The brushed pixels outside that region then seed a second flood that reuses the same queue
 * and grow lambda.
 */
#include "clipping/color_selection_smart.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "clipping/color_selection.hpp"
#include "clipping/color_selection_brush.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"

namespace clipping {

namespace {

// Colours are bucketed in steps of this size per channel.
constexpr std::uint32_t bucket_step = 24;
// About this many palette samples per image side.
constexpr std::uint32_t samples_per_side = 256;
// The palette keeps at most this many of the largest buckets...
constexpr std::size_t max_palette_colours = 4;
// ...each holding at least a tenth of the opaque samples.
constexpr std::uint64_t palette_share_divisor = 10;
// Pixels at or below this alpha are background and do not vote for the palette.
constexpr std::uint8_t transparent_alpha = 31;

// Absolute channel difference against the tolerance; a tolerance of 0 accepts only equal values.
bool color_selection_smart_within(std::uint8_t a, std::uint8_t b, std::uint8_t tolerance) {
    return (a > b ? a - b : b - a) <= tolerance;
}

// Sorts the buckets by sample count, largest first, and averages each kept bucket into one opaque
// colour.
std::vector<model::Rgba> palette_from(const BorderBuckets& buckets) {
    std::vector<std::pair<std::uint32_t, BorderBucket>> sorted(buckets.begin(), buckets.end());
    // Equal counts are ordered by key so the palette never depends on hashing.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second.count != b.second.count ? a.second.count > b.second.count : a.first < b.first;
    });
    std::uint64_t total = 0;
    for (const auto& entry : sorted) total += entry.second.count;
    std::vector<model::Rgba> palette;
    // Only the first four sorted buckets are considered, so a skipped small bucket never lets a
    // fifth one in; the palette can hold fewer than four colours, or none.
    for (std::size_t i = 0; i < sorted.size() && i < max_palette_colours; ++i) {
        const BorderBucket& bucket = sorted[i].second;
        // The share test in integers: with 1000 samples a bucket of 99 fails (990 < 1000) and one
        // of 100 passes.
        if (bucket.count * palette_share_divisor < total) continue;
        palette.push_back({static_cast<std::uint8_t>(bucket.sum_r / bucket.count),
                           static_cast<std::uint8_t>(bucket.sum_g / bucket.count),
                           static_cast<std::uint8_t>(bucket.sum_b / bucket.count), 255});
    }
    return palette;
}

}  // namespace

void border_palette(const compositor::RgbaBitmap& image, BorderBuckets& buckets, std::uint32_t x, std::uint32_t y) {
    if (x >= image.width || y >= image.height) {
        std::fputs("Border palette pixel lies outside the image\n", stderr);
        std::abort();
    }
    const model::Rgba colour = image.at(x, y);
    // Skipping near-transparent pixels keeps an empty canvas border from voting.
    if (colour.a <= transparent_alpha) return;
    // Each channel divided by 24 lies in 0..10 and fits in 8 bits. Example: (200, 30, 5) gives (8,
    // 1, 0), so key 0x080100.
    const std::uint32_t key = (colour.r / bucket_step) << 16 | (colour.g / bucket_step) << 8 | (colour.b / bucket_step);
    BorderBucket& bucket = buckets[key];
    bucket.count += 1;
    bucket.sum_r += colour.r;
    bucket.sum_g += colour.g;
    bucket.sum_b += colour.b;
}

base::Result<model::SelectionMask> smart_brush_select(const compositor::RgbaBitmap& image,
                                                      std::span<const model::Point> points, float radius_x,
                                                      float radius_y, std::uint8_t tolerance) {
    // The stroke is rasterised first, so bad points or radii fail before any sampling.
    auto brushed = rasterise_brush_strokes(image.width, image.height, points, radius_x, radius_y);
    if (!brushed) return brushed;
    const std::uint32_t width = image.width;
    const std::uint32_t height = image.height;

    BorderBuckets buckets;
    // Example: width 1000 gives step 3 and about 334 samples per edge; any width under 512 samples
    // every pixel. Pixel (0, 0) is reached by both loops and votes twice.
    const std::uint32_t step_x = std::max<std::uint32_t>(1, width / samples_per_side);
    for (std::uint32_t x = 0; x < width; x += step_x) {
        border_palette(image, buckets, x, 0);
        border_palette(image, buckets, x, height - 1);
    }
    const std::uint32_t step_y = std::max<std::uint32_t>(1, height / samples_per_side);
    for (std::uint32_t y = 0; y < height; y += step_y) {
        border_palette(image, buckets, 0, y);
        border_palette(image, buckets, width - 1, y);
    }
    const std::vector<model::Rgba> palette = palette_from(buckets);
    // With an empty palette only transparency counts as background.
    const auto is_background_colour = [&](std::uint32_t index) {
        const model::Rgba colour = pixel_at_index(image, index);
        if (colour.a <= transparent_alpha) return true;
        return std::any_of(palette.begin(), palette.end(), [&](const model::Rgba& c) {
            return color_selection_smart_within(colour.r, c.r, tolerance) &&
                   color_selection_smart_within(colour.g, c.g, tolerance) &&
                   color_selection_smart_within(colour.b, c.b, tolerance);
        });
    };

    auto background = empty_mask(width, height);
    if (!background) return background;
    std::deque<std::uint32_t> queue;
    // Checking the mask bit first means edge pixels met twice, such as corners or every pixel of a
    // one-pixel-wide image, are queued once.
    const auto seed_background = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint32_t index = y * width + x;
        if (mask_bit(*background, index) || !is_background_colour(index)) return;
        set_mask_bit(*background, index);
        queue.push_back(index);
    };
    // Every edge pixel is tried as a seed, not just the sampled ones, but only background-coloured
    // ones start the flood.
    for (std::uint32_t x = 0; x < width; ++x) {
        seed_background(x, 0);
        seed_background(x, height - 1);
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        seed_background(0, y);
        seed_background(width - 1, y);
    }

    // Grows `grown` from the queued pixels into 4-neighbours that `joins` accepts.
    const auto grow = [&](model::SelectionMask& grown, auto&& joins) -> base::Result<void> {
        // Once the queue reaches max_selection_queue, the pixel just marked is not queued and the
        // whole selection fails.
        bool too_complex = false;
        while (!queue.empty() && !too_complex) {
            const std::uint32_t index = queue.front();
            queue.pop_front();
            visit_neighbours(index, width, height, [&](std::uint32_t next) {
                if (mask_bit(grown, next) || !joins(next)) return true;
                set_mask_bit(grown, next);
                if (queue.size() >= max_selection_queue) {
                    too_complex = true;
                    return false;
                }
                queue.push_back(next);
                return true;
            });
        }
        if (too_complex) return base::fail("Selection is too complex; use a smaller area");
        return {};
    };
    // After a successful grow the queue is empty, so the second flood starts with only its own
    // seeds.
    if (auto flooded = grow(*background, is_background_colour); !flooded) return std::unexpected(flooded.error());

    auto selection = empty_mask(width, height);
    if (!selection) return selection;
    for (std::size_t word = 0; word < brushed->bits.size(); ++word) {
        // Walks the set bits of brushed-and-not-background one at a time; `bits &= bits - 1`
        // clears the lowest. Example: 0b1010 in word 2 yields pixels 129 and 131.
        for (std::uint64_t bits = brushed->bits[word] & ~background->bits[word]; bits != 0; bits &= bits - 1) {
            const auto index = static_cast<std::uint32_t>(word * 64 + static_cast<unsigned>(std::countr_zero(bits)));
            set_mask_bit(*selection, index);
            if (queue.size() >= max_selection_queue) return base::fail("Use a smaller selection brush");
            queue.push_back(index);
        }
    }
    // An empty queue means every brushed pixel lies in the background.
    if (queue.empty()) return base::fail("Brush over the character, or use Lasso on a busy background");
    // The second flood stops only at background, so it also takes in unbrushed pixels that connect
    // to the stroke.
    const auto not_background = [&](std::uint32_t index) { return !mask_bit(*background, index); };
    if (auto grown = grow(*selection, not_background); !grown) return std::unexpected(grown.error());
    return selection;
}

}  // namespace clipping
