/*
 * Fills the masked pixels of an RGBA image using pixels from unmasked surroundings. clean_windows
 * marks pixels whose 5 x 5 window holds no masked pixel, and only these may be sources. A
 * breadth-first spread gives every pixel its nearest clean source, interpolate_lines blends along
 * columns and rows, and the pass with the lower mean error becomes the guide. Three sweeps of
 * improve then refine each target's source by propagation and random search, scored by patch_cost.
 * The sweeps share sources, working and the random state, so the order of targets affects the
 * result.
 */
#include "healing/content_aware_fill.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace healing {

namespace {

// Marks a pixel the breadth-first spread has not reached yet; pixel counts are capped at
// max_fill_pixels, so no real index equals it.
constexpr std::uint32_t no_source = std::numeric_limits<std::uint32_t>::max();
// The window reaches this far from its centre.
constexpr std::uint32_t window_reach = fill_window / 2;
// The random search stops after the first radius not above this.
constexpr std::uint32_t last_search_radius = 7;
// With both limits, a 100 x 100 image tries radii 100, 50, 25, 12 and 6; the break after 6 comes
// before the loop's own test against 3.
constexpr std::uint32_t min_search_radius = 3;
// Long interpolation spans are trusted less: their squared length, shifted by this, adds to the error.
constexpr unsigned span_error_shift = 9;
// In patch_cost the guide colour match counts 16 times, a masked neighbour sample once, and the
// squared displacement twice.
constexpr std::uint32_t guide_weight = 16;
constexpr std::uint32_t distance_weight = 2;
constexpr std::uint32_t unmasked_sample_weight = 4;

// Used in rows_are_base, where a 64-bit count times a 64-bit error total needs 128 bits.
__extension__ typedef unsigned __int128 Wide;

// The usual 13, 17, 5 xorshift; a zero state would stay zero forever, and the fixed seed is
// non-zero.
class XorShift32 {
public:
    explicit XorShift32(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

// Pixels are 4 bytes each in row-major order, so the index is y * width + x.
const std::uint8_t* pixel_bytes(const compositor::RgbaBitmap& image, std::uint32_t index) {
    return image.pixels.data() + static_cast<std::size_t>(index) * 4;
}

void copy_pixel(compositor::RgbaBitmap& to, std::uint32_t to_index, const compositor::RgbaBitmap& from,
                std::uint32_t from_index) {
    std::copy_n(pixel_bytes(from, from_index), 4, to.pixels.data() + static_cast<std::size_t>(to_index) * 4);
}

// Alpha is ignored; the result is at most 3 * 255 * 255 = 195075.
std::uint32_t squared_rgb_difference(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint32_t sum = 0;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t d = a[c] > b[c] ? a[c] - b[c] : b[c] - a[c];
        sum += d * d;
    }
    return sum;
}

// Centres of 5 x 5 windows without a masked pixel, found with a summed-area table.
std::vector<std::uint8_t> clean_windows(std::uint32_t w, std::uint32_t h, std::span<const std::uint8_t> mask) {
    // The table has an extra zero row and column, so window lookups at the top or left edge need
    // no special case.
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    std::vector<std::uint32_t> sums(stride * (h + 1), 0);
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint32_t row = 0;
        for (std::uint32_t x = 0; x < w; ++x) {
            row += mask[static_cast<std::size_t>(y) * w + x] != 0 ? 1u : 0u;
            // Each cell counts the masked pixels above and left of it: this row's running sum plus
            // the cell above.
            sums[(y + 1) * stride + x + 1] = sums[y * stride + x + 1] + row;
        }
    }
    std::vector<std::uint8_t> clean(static_cast<std::size_t>(w) * h, 0);
    // Pixels within window_reach of a border stay unclean, so a source's whole 5 x 5 window always
    // lies inside the image.
    for (std::uint32_t y = window_reach; y + window_reach < h; ++y) {
        for (std::uint32_t x = window_reach; x + window_reach < w; ++x) {
            const std::size_t top = y - window_reach;
            const std::size_t bottom = y + window_reach + 1;
            const std::size_t left = x - window_reach;
            const std::size_t right = x + window_reach + 1;
            // Inclusion and exclusion over the four corners give the masked count inside the
            // window.
            const std::uint32_t masked = sums[bottom * stride + right] - sums[top * stride + right] -
                                         sums[bottom * stride + left] + sums[top * stride + left];
            if (masked == 0) clean[static_cast<std::size_t>(y) * w + x] = 1;
        }
    }
    return clean;
}

// One interpolation pass: the image with its blended pixels written, a flag for each pixel it
// wrote, and the error total and count used to compare the two passes.
struct LinePass {
    compositor::RgbaBitmap image;
    std::vector<std::uint8_t> interpolated;
    std::uint64_t error_total = 0;
    std::uint64_t count = 0;
};

// Blends each masked pixel between the clean pixels before and after it on
// its line (a column when `along_columns`, else a row).
LinePass interpolate_lines(const compositor::RgbaBitmap& input, const compositor::RgbaBitmap& initial,
                           std::span<const std::uint8_t> mask, const std::vector<std::uint8_t>& clean,
                           bool along_columns) {
    const std::uint32_t w = input.width;
    const std::uint32_t h = input.height;
    // Starting from the nearest-source image means pixels this pass cannot bracket keep their
    // nearest-source colour.
    LinePass pass{initial, std::vector<std::uint8_t>(mask.size(), 0), 0, 0};
    const std::uint32_t lines = along_columns ? w : h;
    const std::uint32_t length = along_columns ? h : w;
    // previous[p] is the nearest clean position at or before p on the current line, or -1.
    std::vector<std::int64_t> previous(length);
    for (std::uint32_t line = 0; line < lines; ++line) {
        const auto index = [&](std::uint32_t position) {
            return along_columns ? position * w + line : line * w + position;
        };
        std::int64_t last = -1;
        for (std::uint32_t position = 0; position < length; ++position) {
            if (clean[index(position)] != 0) last = position;
            previous[position] = last;
        }
        std::int64_t next = -1;
        // The walk runs backward, so next holds the nearest clean position at or after this one.
        for (std::uint32_t position = length; position-- > 0;) {
            const std::uint32_t i = index(position);
            if (clean[i] != 0) next = position;
            // A masked pixel is never clean, since its own window holds it, so before < position <
            // after and the division below never sees zero.
            if (mask[i] == 0 || previous[position] < 0 || next < 0) continue;
            const auto before = static_cast<std::uint32_t>(previous[position]);
            const auto after = static_cast<std::uint32_t>(next);
            const std::uint8_t* a = pixel_bytes(input, index(before));
            const std::uint8_t* b = pixel_bytes(input, index(after));
            // For example, with before 2, after 6 and position 3, t is 0.25 and the pixel takes
            // 0.75 of a plus 0.25 of b.
            const float t = static_cast<float>(position - before) / static_cast<float>(after - before);
            std::uint8_t* out = pass.image.pixels.data() + static_cast<std::size_t>(i) * 4;
            for (int c = 0; c < 4; ++c) {
                const float value = std::round(static_cast<float>(b[c]) * t + static_cast<float>(a[c]) * (1.0f - t));
                out[c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
            }
            pass.interpolated[i] = 1;
            const std::uint64_t span = after - before;
            // Long spans add span * span >> 9: a 32-pixel span adds 2 and a 64-pixel span adds 8,
            // on top of the endpoints' colour difference.
            pass.error_total += ((span * span) >> span_error_shift) + squared_rgb_difference(a, b);
            pass.count += 1;
        }
    }
    return pass;
}

// The row pass is the base unless the column pass has the lower mean error.
bool rows_are_base(const LinePass& columns, const LinePass& rows) {
    // With no row blends, rows win only if columns have none either; with no column blends, rows
    // win.
    if (rows.count == 0) return columns.count == 0;
    if (columns.count == 0) return true;
    // Means are compared by cross-multiplying: rows 10 over 5 (mean 2) against columns 9 over 3
    // (mean 3) gives 3 * 10 = 30 < 5 * 9 = 45, so rows win.
    return static_cast<Wide>(columns.count) * rows.error_total < static_cast<Wide>(rows.count) * columns.error_total;
}

}  // namespace

// Sums twice the squared displacement, 16 times the colour difference between the guide at the
// target and the source pixel, and, for up to nine samples two pixels apart around the target, the
// difference between the working pixel and the pixel at the same offset from the source, counted
// four times where the target sample is unmasked. Samples past any border are skipped. dx and dy
// wrap as unsigned when negative, but their squares modulo 2^32 still come out right: dx = -3
// gives 9.
std::uint32_t patch_cost(const compositor::RgbaBitmap& working, const compositor::RgbaBitmap& guide,
                         const compositor::RgbaBitmap& input, std::span<const std::uint8_t> mask, std::uint32_t target,
                         std::uint32_t source) {
    const std::uint32_t w = input.width;
    const std::uint32_t h = input.height;
    const std::int64_t tx = target % w;
    const std::int64_t ty = target / w;
    const std::int64_t sx = source % w;
    const std::int64_t sy = source / w;
    const auto dx = static_cast<std::uint32_t>(tx - sx);
    const auto dy = static_cast<std::uint32_t>(ty - sy);
    std::uint32_t cost = distance_weight * (dx * dx + dy * dy);
    cost += guide_weight * squared_rgb_difference(pixel_bytes(guide, target), pixel_bytes(input, source));
    for (std::int64_t oy = -2; oy <= 2; oy += 2) {
        for (std::int64_t ox = -2; ox <= 2; ox += 2) {
            const std::int64_t x = tx + ox;
            const std::int64_t y = ty + oy;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            // Clean sources keep every sample inside; a stray source must not read outside.
            const std::int64_t fx = sx + ox;
            const std::int64_t fy = sy + oy;
            if (fx < 0 || fy < 0 || fx >= w || fy >= h) continue;
            const auto sample = static_cast<std::uint32_t>(y * w + x);
            const auto from = static_cast<std::uint32_t>(fy * w + fx);
            const std::uint32_t difference =
                squared_rgb_difference(pixel_bytes(working, sample), pixel_bytes(input, from));
            cost += mask[sample] != 0 ? difference : unmasked_sample_weight * difference;
        }
    }
    return cost;
}

// Checks the size and that each side is at least 5, runs the stages in order, and fails when no
// pixel has a clean 5 x 5 window. Only masked pixels differ from the input: the blends, the other
// pass's copies and improve write masked pixels only.
base::Result<compositor::RgbaBitmap> content_aware_fill(const compositor::RgbaBitmap& image,
                                                        std::span<const std::uint8_t> mask) {
    const std::uint32_t w = image.width;
    const std::uint32_t h = image.height;
    const std::uint64_t pixel_count = static_cast<std::uint64_t>(w) * h;
    if (pixel_count > max_fill_pixels || mask.size() != pixel_count) return base::fail("Invalid fill region");
    if (w < fill_window || h < fill_window) {
        return base::fail("Leave some unpainted surroundings for the fill to sample");
    }
    const std::vector<std::uint8_t> clean = clean_windows(w, h, mask);

    // Every pixel starts from the nearest clean pixel, spreading breadth first.
    std::vector<std::uint32_t> sources(pixel_count, no_source);
    // Spreading from all clean pixels at once gives each pixel the source of the clean pixel
    // nearest in 4-neighbour steps.
    std::vector<std::uint32_t> queue;
    queue.reserve(pixel_count);
    for (std::uint32_t i = 0; i < pixel_count; ++i) {
        if (clean[i] != 0) {
            sources[i] = i;
            queue.push_back(i);
        }
    }
    if (queue.empty()) return base::fail("Leave some unpainted surroundings for the fill to sample");
    // The queue grows while it is read; sources is set at push time, so each pixel is queued at
    // most once.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t i = queue[head];
        const std::uint32_t x = i % w;
        const std::uint32_t y = i / w;
        // The order is left, right, up, down; each move is guarded so the index never wraps off an
        // edge.
        const bool inside[4] = {x > 0, x + 1 < w, y > 0, y + 1 < h};
        const std::uint32_t next[4] = {i - 1, i + 1, i - w, i + w};
        for (int k = 0; k < 4; ++k) {
            if (inside[k] && sources[next[k]] == no_source) {
                sources[next[k]] = sources[i];
                queue.push_back(next[k]);
            }
        }
    }

    std::vector<std::uint32_t> targets;
    compositor::RgbaBitmap initial = image;
    for (std::uint32_t i = 0; i < pixel_count; ++i) {
        if (mask[i] == 0) continue;
        targets.push_back(i);
        // Every pixel has a source here, because a clean pixel exists and the spread reaches the
        // whole grid.
        copy_pixel(initial, i, image, sources[i]);
    }

    // Both passes start from initial; where the base pass could not bracket a target, the other
    // pass's value is used, which may itself still be the nearest-source colour.
    const LinePass columns = interpolate_lines(image, initial, mask, clean, true);
    const LinePass rows = interpolate_lines(image, initial, mask, clean, false);
    const bool row_base = rows_are_base(columns, rows);
    const LinePass& base_pass = row_base ? rows : columns;
    const LinePass& other_pass = row_base ? columns : rows;
    compositor::RgbaBitmap guide = base_pass.image;
    for (const std::uint32_t i : targets) {
        if (base_pass.interpolated[i] == 0) copy_pixel(guide, i, other_pass.image, i);
    }

    // working starts as the guide, and improve overwrites targets in it one at a time.
    compositor::RgbaBitmap working = guide;
    XorShift32 random(fill_random_seed);
    const auto improve = [&](std::uint32_t target) {
        const std::uint32_t x = target % w;
        const std::uint32_t y = target / w;
        std::uint32_t best = sources[target];
        std::uint32_t best_cost = patch_cost(working, guide, image, mask, target, best);
        const auto try_source = [&](std::uint32_t candidate) {
            // Unclean candidates are ignored, so every chosen source keeps its 5 x 5 window inside
            // the image and unmasked.
            if (clean[candidate] == 0) return;
            const std::uint32_t cost = patch_cost(working, guide, image, mask, target, candidate);
            if (cost < best_cost) {
                best = candidate;
                best_cost = cost;
            }
        };
        // Propagation tries the left neighbour's source shifted one to the right, as if its patch
        // continued; a source on the last column is skipped because +1 would wrap to the next row.
        if (x > 0) {
            const std::uint32_t s = sources[target - 1];
            if (s % w != w - 1) try_source(s + 1);
        }
        if (y > 0) {
            const std::uint32_t s = sources[target - w];
            if (s / w != h - 1) try_source(s + w);
        }
        if (x + 1 < w) {
            const std::uint32_t s = sources[target + 1];
            if (s % w != 0) try_source(s - 1);
        }
        if (y + 1 < h) {
            const std::uint32_t s = sources[target + w];
            if (s / w != 0) try_source(s - w);
        }
        // Random search tries one point per radius around the current best, halving the radius;
        // radius 12 uses 12 | 1 = 13, so the offset runs from -6 to 6.
        for (std::uint32_t radius = std::max(w, h); radius > min_search_radius; radius /= 2) {
            const std::uint32_t a = random.next();
            const std::uint32_t b = random.next();
            const std::int64_t half = radius / 2;
            const std::int64_t row = static_cast<std::int64_t>(best / w) + b % (radius | 1u) - half;
            const std::int64_t column = static_cast<std::int64_t>(best % w) + a % (radius | 1u) - half;
            // Points off the image are dropped rather than clamped.
            if (row >= 0 && column >= 0 && row < h && column < w) {
                try_source(static_cast<std::uint32_t>(row * w + column));
            }
            if (radius <= last_search_radius) break;
        }
        // Storing the best source lets later targets propagate from it, and copying it into
        // working lets later costs see it.
        sources[target] = best;
        copy_pixel(working, target, image, best);
    };
    for (const std::uint32_t target : targets) improve(target);
    // Each sweep reads sources and working as earlier targets left them, so the reverse sweep
    // carries improvements from later targets back to earlier ones.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) improve(*it);
    for (const std::uint32_t target : targets) improve(target);
    return working;
}

}  // namespace healing
