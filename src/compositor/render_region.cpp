#include "compositor/render_region.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "bubbles/cluster_neighbours.hpp"
#include "clipping/apply_image_clip.hpp"
#include "compositor/blend_pixel.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/draw_stroke.hpp"
#include "compositor/layer_pixel_rect.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/lettering/text_raster.hpp"
#include "compositor/render_region_image.hpp"
#include "effects/effect_strokes.hpp"

namespace compositor {
namespace {

constexpr model::Rgba band_background{255, 255, 255, 255};

// What one band is drawn with: the bitmap, its first output row and the scale.
struct Band {
    RgbaBitmap& bitmap;
    std::uint32_t top;
    float scale;
    float top_f;
    float bottom_f;

    // Whether chapter rows y..y + height reach into the band.
    [[nodiscard]] bool meets(float y, float height) const {
        return scale * y <= bottom_f && (y + height) * scale >= top_f;
    }
};

// Shares a new bitmap and keeps it in `map` when the budget allows.
template <typename Map>
SharedBitmap remember(RenderCache& cache, Map& map, const typename Map::key_type& key, RgbaBitmap bitmap) {
    const bool store = admit_to_cache(cache, bitmap);
    auto shared = std::make_shared<const RgbaBitmap>(std::move(bitmap));
    if (store) map.emplace(key, shared);
    return shared;
}

base::Result<SharedBitmap> source_bitmap(const model::Image& image, const story_file::ImageStore& images,
                                         RenderCache& cache) {
    const auto bytes = images.find(image.asset_id);
    const bool present = bytes != images.end() && bytes->second != nullptr;
    if (image.clip == nullptr) {
        if (const auto hit = cache.decoded.find(image.asset_id); hit != cache.decoded.end()) return hit->second;
        const std::string id = std::to_string(image.asset_id);
        if (!present) return base::fail("Missing image asset " + id);
        auto decoded = decode_image(*bytes->second);
        if (!decoded) return std::unexpected(std::move(decoded.error()).context("Cannot decode asset " + id));
        return remember(cache, cache.decoded, image.asset_id, std::move(*decoded));
    }
    const ClippedImageKey key{image.asset_id, image.clip};
    if (const auto hit = cache.clipped.find(key); hit != cache.clipped.end()) return hit->second;
    if (!present) return base::fail("Missing clipped image");
    auto decoded = decode_image(*bytes->second);
    if (!decoded) return std::unexpected(std::move(decoded.error()));
    if (auto clipped = clipping::apply_image_clip(*decoded, *image.clip); !clipped) {
        return std::unexpected(std::move(clipped.error()));
    }
    return remember(cache, cache.clipped, key, std::move(*decoded));
}

void draw_shape(const Band& band, const model::Layer& layer, const model::Shape& shape) {
    const PixelRect rect = layer_pixel_rect(band.bitmap, band.top, band.scale, layer);
    for (std::uint32_t r = rect.y0; r < rect.y1; ++r) {
        for (std::uint32_t c = rect.x0; c < rect.x1; ++c)
            blend_pixel(band.bitmap.pixel(c, r), shape.color, layer.opacity);
    }
}

base::Result<void> draw_layer(const Band& band, const model::Layer& layer, const model::Chapter& chapter,
                              const story_file::ImageStore& images, RenderCache& cache) {
    if (const auto* effect = std::get_if<model::Effect>(&layer.kind)) {
        if (!band.meets(layer.y, layer.height)) return {};
        for (const effects::EffectStroke& stroke : effects::effect_strokes(effect->effect, layer.width, layer.height)) {
            draw_stroke(band.bitmap, band.top, band.scale, layer, stroke.points, stroke.color, stroke.width);
        }
    } else if (const auto* image = std::get_if<model::Image>(&layer.kind)) {
        if (!band.meets(layer.y, layer.height) || !(layer.width > 0.0f) || !(layer.height > 0.0f)) return {};
        auto source = source_bitmap(*image, images, cache);
        if (!source) return std::unexpected(std::move(source.error()));
        draw_image_layer(band.bitmap, band.top, band.scale, layer, *image, **source);
    } else if (const auto* stroke = std::get_if<model::Stroke>(&layer.kind)) {
        draw_stroke(band.bitmap, band.top, band.scale, layer, stroke->points, stroke->color, stroke->size);
    } else if (std::holds_alternative<model::Text>(layer.kind)) {
        const geometry::Rect bounds = lettering::bubble_bounds(layer);
        if (!band.meets(bounds.y, bounds.height)) return {};
        const model::Layer joined = bubbles::cluster_neighbours(layer, chapter.layers);
        return lettering::render_text_layer(band.bitmap, band.top, band.scale, joined);
    } else if (const auto* shape = std::get_if<model::Shape>(&layer.kind)) {
        if (band.meets(layer.y, layer.height)) draw_shape(band, layer, *shape);
    }
    return {};
}

bool finite_geometry(const model::Layer& layer) {
    return std::isfinite(layer.opacity) && std::isfinite(layer.x) && std::isfinite(layer.y) &&
           std::isfinite(layer.width) && std::isfinite(layer.height);
}

}  // namespace

base::Result<std::uint32_t> output_height(const model::Chapter& chapter, std::uint32_t output_width) {
    if (chapter.width == 0 || chapter.height == 0 || output_width == 0 || output_width > max_output_width) {
        return base::fail("Invalid canvas/export dimensions");
    }
    const std::uint64_t product = std::uint64_t{output_width} * chapter.height;
    const std::uint64_t height = (product + chapter.width - 1) / chapter.width;
    if (height > std::numeric_limits<std::uint32_t>::max()) return base::fail("Export is too tall");
    return static_cast<std::uint32_t>(height);
}

base::Result<RgbaBitmap> render_region(const model::Chapter& chapter, const story_file::ImageStore& images,
                                       std::uint32_t top, std::uint32_t height, std::uint32_t output_width,
                                       RenderCache& cache) {
    const auto out_h = output_height(chapter, output_width);
    if (!out_h) return std::unexpected(out_h.error());
    if (height == 0 || top >= *out_h || height > *out_h - top) {
        return base::fail("Export region lies outside the chapter");
    }
    if (std::uint64_t{output_width} * height > max_region_pixels)
        return base::fail("Export slice exceeds 32 megapixels");

    RgbaBitmap bitmap = RgbaBitmap::filled(output_width, height, band_background);
    const auto top_f = static_cast<float>(top);
    const Band band{bitmap, top, static_cast<float>(output_width) / static_cast<float>(chapter.width), top_f,
                    static_cast<float>(std::uint64_t{top} + height)};
    for (const model::Layer& layer : chapter.layers) {
        if (!layer.visible || layer.opacity <= 0.0f) continue;
        if (!finite_geometry(layer)) return base::fail("Layer contains invalid coordinates");
        if (auto drawn = draw_layer(band, layer, chapter, images, cache); !drawn) {
            return std::unexpected(std::move(drawn.error()));
        }
    }
    return bitmap;
}

base::Result<RgbaBitmap> render_region_uncached(const model::Chapter& chapter, const story_file::ImageStore& images,
                                                std::uint32_t top, std::uint32_t height, std::uint32_t output_width) {
    RenderCache cache;
    return render_region(chapter, images, top, height, output_width, cache);
}

}  // namespace compositor
