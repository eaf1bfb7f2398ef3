/*
 * Computes the chapter-space rectangle a layer really draws into, chosen by the layer's kind.
 * layer_content_bounds first checks the layer's own rectangle. It then dispatches through
 * kind_bounds to the stroke, clipped-image or lasso helper, and rejects any result that is not a
 * valid rectangle. For images, the mask, crop and lasso coordinates are fractions of the source
 * image; they are mapped onto the layer rectangle, whose area shows the cropped part.
 */
#include "geometry/content_bounds.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "clipping/mask_bounds.hpp"
#include "compositor/clip_polygon.hpp"

namespace geometry {

namespace {

// A lasso needs at least this many points to enclose anything.
constexpr std::size_t min_lasso_points = 3;

std::optional<Rect> stroke_bounds(const Rect& layer, const model::Stroke& stroke) {
    // A NaN size fails the `> 0` test, so zero, negative and NaN sizes all give no bounds.
    if (!std::isfinite(stroke.size) || !(stroke.size > 0.0f)) return std::nullopt;
    const auto bounds = points_bounds(stroke.points);
    if (!bounds) return std::nullopt;
    const float half = stroke.size / 2.0f;
    // Stroke points are relative to the layer origin, and the box grows by half the size on each
    // side: points spanning x 10..30 with size 4 start at layer.x + 8 and are 24 wide.
    return Rect{layer.x + bounds->min_x - half, layer.y + bounds->min_y - half,
                bounds->max_x - bounds->min_x + stroke.size, bounds->max_y - bounds->min_y + stroke.size};
}

std::optional<Rect> clipped_image_bounds(const Rect& layer, const model::Image& image) {
    const model::ImageClip& clip = *image.clip;
    if (!clip.selection) return std::nullopt;
    const model::SelectionMask& mask = *clip.selection;
    const auto visible = clipping::clip_visible_bounds(mask, clip.edge);
    if (!visible) return std::nullopt;
    const model::SourceRect crop = image.source_rect.value_or(model::SourceRect{});
    const auto mask_width = static_cast<float>(mask.width);
    const auto mask_height = static_cast<float>(mask.height);
    // The visible part of the mask, as a fraction of its size, is intersected with the crop window
    // on each axis: a..b horizontally, c..d vertically.
    const float a = std::max(static_cast<float>(visible->x) / mask_width, crop.x);
    const float b = std::min(static_cast<float>(visible->x + visible->width) / mask_width, crop.x + crop.width);
    const float c = std::max(static_cast<float>(visible->y) / mask_height, crop.y);
    const float d = std::min(static_cast<float>(visible->y + visible->height) / mask_height, crop.y + crop.height);
    // An empty or inverted intersection, or a NaN in it, means nothing of the image shows.
    if (!(a < b) || !(c < d)) return std::nullopt;
    // Maps crop-relative fractions onto the layer: with crop.x 0.25 and crop.width 0.5, a = 0.5
    // lands halfway across the layer.
    return Rect{layer.x + (a - crop.x) / crop.width * layer.width, layer.y + (c - crop.y) / crop.height * layer.height,
                layer.width * (b - a) / crop.width, layer.height * (d - c) / crop.height};
}

std::optional<Rect> lasso_bounds(const Rect& layer, const model::Image& image) {
    // Fewer than three points enclose no area, so such a lasso shows nothing.
    if (image.mask.size() < min_lasso_points) return std::nullopt;
    const auto finite = [](const model::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!std::all_of(image.mask.begin(), image.mask.end(), finite)) return std::nullopt;
    // Clipping to the unit square drops any part of the lasso outside the image before its box is
    // taken.
    const auto bounds = points_bounds(compositor::clip_polygon_to_unit_square(image.mask));
    if (!bounds) return std::nullopt;
    return Rect{layer.x + layer.width * bounds->min_x, layer.y + layer.height * bounds->min_y,
                layer.width * (bounds->max_x - bounds->min_x), layer.height * (bounds->max_y - bounds->min_y)};
}

std::optional<Rect> kind_bounds(const Rect& layer, const model::LayerKind& kind) {
    if (const auto* stroke = std::get_if<model::Stroke>(&kind)) return stroke_bounds(layer, *stroke);
    if (const auto* image = std::get_if<model::Image>(&kind)) {
        if (image->clip) return clipped_image_bounds(layer, *image);
        // An empty lasso means no lasso: the whole image shows.
        if (!image->mask.empty()) return lasso_bounds(layer, *image);
    }
    // Strokes are handled above; every other kind, and any image with neither a clip nor a lasso,
    // fills its whole layer rectangle.
    return layer;
}

}  // namespace

std::optional<Rect> layer_content_bounds(const model::Layer& layer) {
    const Rect rect{layer.x, layer.y, layer.width, layer.height};
    if (!rect_is_valid(rect)) return std::nullopt;
    const std::optional<Rect> bounds = kind_bounds(rect, layer.kind);
    if (!bounds || !rect_is_valid(*bounds)) return std::nullopt;
    return bounds;
}

}  // namespace geometry
