/*
 * Selects pixels whose colour matches a clicked pixel within a tolerance, compared on alpha and
 * premultiplied colour. select_by_color either scans the whole image or hands off to flood_select,
 * which grows a 4-connected region breadth-first from the click. Both return a mask of the image's
 * size, or an error for a click outside the image or a mask that cannot be made.
 */
#include "clipping/color_selection.hpp"

#include <cstdlib>
#include <deque>

#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"

namespace clipping {

namespace {

// Integer premultiply, rounded down: 200 at alpha 128 gives 25600 / 255 = 100.
int premultiplied(std::uint8_t channel, std::uint8_t alpha) { return channel * alpha / 255; }

bool within(int a, int b, std::uint8_t tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

bool matches_premultiplied(model::Rgba pixel, model::Rgba target, std::uint8_t tolerance) {
    // With tolerance 10 and target (200, 0, 0, 255), (205, 0, 0, 255) matches, but (200, 0, 0,
    // 128) fails on alpha alone.
    return within(pixel.a, target.a, tolerance) &&
           within(premultiplied(pixel.r, pixel.a), premultiplied(target.r, target.a), tolerance) &&
           within(premultiplied(pixel.g, pixel.a), premultiplied(target.g, target.a), tolerance) &&
           within(premultiplied(pixel.b, pixel.a), premultiplied(target.b, target.a), tolerance);
}

base::Result<model::SelectionMask> select_by_color(const compositor::RgbaBitmap& image, std::uint32_t x,
                                                   std::uint32_t y, std::uint8_t tolerance, bool connected) {
    if (connected) return flood_select(image, x, y, tolerance);
    if (x >= image.width || y >= image.height) return base::fail("Click inside the image");
    auto mask = empty_mask(image.width, image.height);
    if (!mask) return mask;
    const model::Rgba target = image.at(x, y);
    std::uint64_t index = 0;
    for (std::uint32_t row = 0; row < image.height; ++row) {
        for (std::uint32_t column = 0; column < image.width; ++column, ++index) {
            // index advances with column in row-major order, matching the mask's bit layout.
            if (matches_premultiplied(image.at(column, row), target, tolerance)) set_mask_bit(*mask, index);
        }
    }
    return mask;
}

base::Result<model::SelectionMask> flood_select(const compositor::RgbaBitmap& image, std::uint32_t x, std::uint32_t y,
                                                std::uint8_t tolerance) {
    if (x >= image.width || y >= image.height) return base::fail("Click inside the selected image");
    auto selected = empty_mask(image.width, image.height);
    if (!selected) return selected;
    // A separate visited mask stops pixels that failed the match from being tested again, while
    // selected holds only the matches.
    model::SelectionMask visited = *selected;
    const std::uint32_t width = image.width;
    const std::uint32_t height = image.height;
    const model::Rgba target = image.at(x, y);
    const std::uint32_t start = y * width + x;
    set_mask_bit(visited, start);
    set_mask_bit(*selected, start);
    std::deque<std::uint32_t> queue{start};
    bool too_complex = false;
    while (!queue.empty() && !too_complex) {
        const std::uint32_t index = queue.front();
        queue.pop_front();
        visit_neighbours(index, width, height, [&](std::uint32_t next) {
            // Every neighbour is compared with the clicked colour, not with the pixel it was
            // reached from, so the region cannot drift gradually away from the target.
            if (mask_bit(visited, next)) return true;
            set_mask_bit(visited, next);
            if (!matches_premultiplied(pixel_at_index(image, next), target, tolerance)) return true;
            set_mask_bit(*selected, next);
            // Reaching the queue limit stops the walk, and the whole selection is refused rather
            // than returned partly grown.
            if (queue.size() >= max_selection_queue) {
                too_complex = true;
                return false;
            }
            queue.push_back(next);
            return true;
        });
    }
    if (too_complex) return base::fail("Selection is too complex; try a smaller tolerance");
    return selected;
}

}  // namespace clipping
