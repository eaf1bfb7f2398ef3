/*
 * Finds which layer a chapter-space point lands on. layer_hit tests one layer by its kind.
 * topmost_hit walks the list from its end, so a later layer, drawn above earlier ones, wins. The
 * two public searches differ only in the filter they pass, and that filter runs before the
 * geometry test.
 */
#include "app/canvas/hit_test.hpp"

#include <ranges>
#include <variant>

#include "app/canvas/layer_screen_rect.hpp"
#include "app/canvas/source_point.hpp"
#include "clipping/mask_sampling.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/point_in_polygon.hpp"

namespace app::canvas {

namespace {

// An image with a clip is hit where its selection mask is set, sampled at the point mapped into
// source coordinates. An image with a lasso tests the point against that polygon. Otherwise the
// rectangle test in layer_hit has already decided. A clip without a selection is never hit, even
// when a lasso polygon exists, because the clip branch returns first.
bool image_hit(const model::Layer& layer, const model::Image& image, model::Point point) {
    if (image.clip) {
        if (!image.clip->selection) return false;
        const model::Point uv = source_point(layer, image, point);
        return clipping::sample_mask(*image.clip->selection, uv.x, uv.y);
    }
    if (!image.mask.empty()) {
        // The lasso is stored as fractions of the layer's size. For example, a layer at x 100 and
        // 200 wide puts point x 150 at u 0.25.
        const model::Point uv{(point.x - layer.x) / layer.width, (point.y - layer.y) / layer.height};
        return compositor::point_in_polygon(uv, image.mask);
    }
    return true;
}

template <typename Accept>
std::optional<std::uint64_t> topmost_hit(std::span<const model::Layer> layers, model::Point point, Accept accept) {
    for (const model::Layer& layer : std::views::reverse(layers)) {
        if (accept(layer) && layer_hit(layer, point)) return layer.id;
    }
    return std::nullopt;
}

}  // namespace

bool layer_hit(const model::Layer& layer, model::Point point) {
    if (std::holds_alternative<model::Text>(layer.kind)) {
        return compositor::lettering::text_layer_contains(layer, point);
    }
    if (!layer_screen_rect(layer, {0.0f, 0.0f}, 1.0f).contains(point.x, point.y)) return false;
    if (const auto* image = std::get_if<model::Image>(&layer.kind)) return image_hit(layer, *image, point);
    return true;
}

std::optional<std::uint64_t> hit_test_layers(std::span<const model::Layer> layers, model::Point point) {
    return topmost_hit(layers, point, [](const model::Layer& layer) { return layer.visible && !layer.locked; });
}

std::optional<std::uint64_t> hit_test_for_menu(std::span<const model::Layer> layers, model::Point point) {
    return topmost_hit(layers, point, [](const model::Layer& layer) { return layer.visible; });
}

}  // namespace app::canvas
