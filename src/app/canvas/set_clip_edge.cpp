/*
 * Sets the backing of an image layer's clip and, when the layer has no clip yet, first builds one
 * from its lasso or crop. lasso_in_image feeds polygon_mask, and widen_crop then grows the crop to
 * the pixels the backing can paint. set_clip_edge works on a copy of the layer and assigns it back
 * only at the end, so a failed mask leaves the layer as it was. widen_crop runs only after the new
 * clip is stored, because it reads image.clip.
 */
#include "app/canvas/set_clip_edge.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "clipping/mask_bounds.hpp"
#include "clipping/polygon_mask.hpp"

namespace app::canvas {

namespace {

// The lasso (relative to the shown crop) in whole-image coordinates; the
// crop's corners without a lasso, so that nothing outside the crop shows.
std::vector<model::Point> lasso_in_image(const model::Image& image) {
    const model::SourceRect crop = image.source_rect.value_or(model::SourceRect{});
    if (image.mask.empty()) {
        // With neither a lasso nor a crop, the polygon is empty and polygon_mask decides what that
        // gives.
        if (!image.source_rect) return {};
        return {{crop.x, crop.y},
                {crop.x + crop.width, crop.y},
                {crop.x + crop.width, crop.y + crop.height},
                {crop.x, crop.y + crop.height}};
    }
    std::vector<model::Point> points;
    points.reserve(image.mask.size());
    // Mask points are 0..1 within the crop. With a crop at x 0.2 of width 0.5, a point at x 0.4
    // maps to 0.2 + 0.4 * 0.5 = 0.4 of the image.
    for (const model::Point& p : image.mask) points.push_back({crop.x + p.x * crop.width, crop.y + p.y * crop.height});
    return points;
}

// Grows the crop (and the layer's rectangle at the same scale) to hold every
// pixel the clip can paint; it never shrinks.
void widen_crop(model::Layer& layer, model::Image& image, std::uint32_t image_width, std::uint32_t image_height) {
    const auto visible = clipping::clip_visible_bounds(*image.clip->selection, image.clip->edge);
    if (!visible) return;
    const model::SourceRect crop = *image.source_rect;
    const auto w = static_cast<float>(image_width);
    const auto h = static_cast<float>(image_height);
    // The visible bounds are in pixels. Dividing by the image size puts them in the crop's 0..1
    // units, and min and max then take the union of the two.
    const float left = std::min(crop.x, static_cast<float>(visible->x) / w);
    const float top = std::min(crop.y, static_cast<float>(visible->y) / h);
    const float right = std::max(crop.x + crop.width, static_cast<float>(visible->x + visible->width) / w);
    const float bottom = std::max(crop.y + crop.height, static_cast<float>(visible->y + visible->height) / h);
    // This check comes before the divisions below, since a zero-size crop gives no scale from crop
    // to layer.
    if (crop.width <= 0.0f || crop.height <= 0.0f) return;
    const float per_x = layer.width / crop.width;  // chapter pixels per unit of the image's width
    const float per_y = layer.height / crop.height;
    // Example: a crop at x 0.2 of width 0.5 on a layer 400 wide gives per_x 800. Widening left to
    // 0.1 moves layer.x left by 80, so the old content stays where it was on the page.
    layer.x -= (crop.x - left) * per_x;
    layer.y -= (crop.y - top) * per_y;
    layer.width = (right - left) * per_x;
    layer.height = (bottom - top) * per_y;
    image.source_rect = model::SourceRect{left, top, right - left, bottom - top};
}

}  // namespace

base::Result<void> set_clip_edge(model::Layer& layer, std::uint32_t image_width, std::uint32_t image_height,
                                 const model::BackingSettings& backing) {
    if (!std::holds_alternative<model::Image>(layer.kind)) return {};
    model::Layer changed = layer;
    auto& image = std::get<model::Image>(changed.kind);
    model::ImageClip clip;
    if (image.clip) {
        clip = *image.clip;
    } else {
        auto mask = clipping::polygon_mask(image_width, image_height, lasso_in_image(image));
        if (!mask) return std::unexpected(mask.error());
        clip.selection = std::make_shared<const model::SelectionMask>(std::move(*mask));
    }
    // An existing clip keeps its selection and its other edge settings; only the backing is
    // replaced.
    clip.edge.backing = backing;
    image.clip = std::make_shared<const model::ImageClip>(std::move(clip));
    if (backing.enabled && image.source_rect && image.clip->selection) {
        widen_crop(changed, image, image_width, image_height);
    }
    layer = std::move(changed);
    return {};
}

}  // namespace app::canvas
