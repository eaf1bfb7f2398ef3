/*
 * Renders horizontal bands of a chapter as RGBA in two phases. region_sources checks the band and
 * fetches each drawn image layer's decoded or clipped bitmap through the render cache.
 * render_region_into then draws from those sources alone, in fixed runs of render_run_rows
 * anchored at the band's top. Each run is a fresh white bitmap with every drawn layer composited
 * in list order, and only the requested rows are copied to the target. render_region chains both
 * into a zeroed bitmap, and render_region_uncached does so with a throwaway cache.
 */
#include "compositor/render_region.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// Output rows top_f..bottom_f of the chapter at `scale` output pixels per chapter pixel.
struct RowSpan {
    float scale;
    float top_f;
    float bottom_f;

    // Whether chapter rows y..y + height reach into the span.
    [[nodiscard]] bool meets(float y, float height) const {
        // Compared in output rows with inclusive ends: a layer at chapter y 10, height 5, scale 2
        // covers 20..30 and meets a span 25..40; merely touching counts.
        return scale * y <= bottom_f && (y + height) * scale >= top_f;
    }
};

// The scale comes from widths alone and also maps chapter rows to output rows; bottom_f is summed
// in 64 bits so top + height cannot wrap.
RowSpan row_span(const model::Chapter& chapter, std::uint32_t top, std::uint32_t height, std::uint32_t output_width) {
    return {static_cast<float>(output_width) / static_cast<float>(chapter.width), static_cast<float>(top),
            static_cast<float>(std::uint64_t{top} + height)};
}

// What one run of a band is drawn with: its bitmap, whose first row is output
// row `top`, and the rows of the whole band. Which layers are drawn is decided
// on the whole band, so a run draws exactly what drawing the band in one piece
// puts on its rows, even where a layer's strokes reach past its rectangle.
struct Band {
    RgbaBitmap& bitmap;
    // Output row that bitmap row 0 stands for.
    std::uint32_t top;
    RowSpan rows;
};

// Shares a new bitmap and keeps it in `map` when the budget allows.
template <typename Map>
SharedBitmap remember(RenderCache& cache, Map& map, const typename Map::key_type& key, RgbaBitmap bitmap) {
    // Bytes are counted before the bitmap is moved. The caller gets the shared bitmap even when
    // the budget refuses to keep it, so an oversized image is still drawn, only decoded again on
    // the next miss.
    const bool store = admit_to_cache(cache, bitmap);
    auto shared = std::make_shared<const RgbaBitmap>(std::move(bitmap));
    if (store) map.emplace(key, shared);
    return shared;
}

base::Result<SharedBitmap> source_bitmap(const model::Image& image, const story_file::ImageStore& images,
                                         RenderCache& cache) {
    // Looked up before the cache check but used only on a miss; a null byte pointer counts as a
    // missing asset.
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
    // Keyed by asset and clip record address, so one asset under two separate clip records is
    // decoded and kept twice.
    const ClippedImageKey key{image.asset_id, image.clip};
    if (const auto hit = cache.clipped.find(key); hit != cache.clipped.end()) return hit->second;
    if (!present) return base::fail("Missing clipped image");
    auto decoded = decode_image(*bytes->second);
    // Decode and clip errors pass through without the asset-id context the unclipped path adds.
    if (!decoded) return std::unexpected(std::move(decoded.error()));
    // apply_image_clip works on the decoded bitmap in place; what it leaves there is what gets
    // cached and returned.
    if (auto clipped = clipping::apply_image_clip(*decoded, *image.clip); !clipped) {
        return std::unexpected(std::move(clipped.error()));
    }
    return remember(cache, cache.clipped, key, std::move(*decoded));
}

// layer_pixel_rect yields rows of this run's bitmap, so r and c index it directly.
void draw_shape(const Band& band, const model::Layer& layer, const model::Shape& shape) {
    const PixelRect rect = layer_pixel_rect(band.bitmap, band.top, band.rows.scale, layer);
    for (std::uint32_t r = rect.y0; r < rect.y1; ++r) {
        for (std::uint32_t c = rect.x0; c < rect.x1; ++c)
            blend_pixel(band.bitmap.pixel(c, r), shape.color, layer.opacity);
    }
}

// `source` is the layer's image as region_sources fetched it, null where it fetched none.
base::Result<void> draw_layer(const Band& band, const model::Layer& layer, const model::Chapter& chapter,
                              const SharedBitmap& source) {
    const float scale = band.rows.scale;
    if (const auto* effect = std::get_if<model::Effect>(&layer.kind)) {
        // Effect, text and shape layers are skipped when their bounds miss the band's rows; stroke
        // layers have no row test here.
        if (!band.rows.meets(layer.y, layer.height)) return {};
        for (const effects::EffectStroke& stroke : effects::effect_strokes(effect->effect, layer.width, layer.height)) {
            draw_stroke(band.bitmap, band.top, scale, layer, stroke.points, stroke.color, stroke.width);
        }
    } else if (const auto* image = std::get_if<model::Image>(&layer.kind)) {
        // A null source means region_sources fetched nothing: the layer missed the band, had no
        // area or was not drawn.
        if (source != nullptr) draw_image_layer(band.bitmap, band.top, scale, layer, *image, *source);
    } else if (const auto* stroke = std::get_if<model::Stroke>(&layer.kind)) {
        draw_stroke(band.bitmap, band.top, scale, layer, stroke->points, stroke->color, stroke->size);
    } else if (std::holds_alternative<model::Text>(layer.kind)) {
        // Text is tested against the bubble outline's bounds, not the layer rectangle.
        const geometry::Rect bounds = lettering::bubble_bounds(layer);
        if (!band.rows.meets(bounds.y, bounds.height)) return {};
        // What gets drawn is the layer cluster_neighbours builds from this one and the chapter's
        // full list; a text-render error ends the whole band.
        const model::Layer joined = bubbles::cluster_neighbours(layer, chapter.layers);
        return lettering::render_text_layer(band.bitmap, band.top, scale, joined);
    } else if (const auto* shape = std::get_if<model::Shape>(&layer.kind)) {
        if (band.rows.meets(layer.y, layer.height)) draw_shape(band, layer, *shape);
    }
    return {};
}

// Copies `count` rows of `from` from row `from_row` on over rows to_row.. of `to`, which is as wide.
void copy_rows(const RgbaBitmap& from, std::uint32_t from_row, std::uint32_t count, RgbaBitmap& to,
               std::uint32_t to_row) {
    // byte_index(0, count) serves as the byte length of count whole rows; both bitmaps must be
    // equally wide for the offsets to line up.
    const auto first = from.pixels.begin() + static_cast<std::ptrdiff_t>(from.byte_index(0, from_row));
    std::copy(first, first + static_cast<std::ptrdiff_t>(from.byte_index(0, count)),
              to.pixels.begin() + static_cast<std::ptrdiff_t>(to.byte_index(0, to_row)));
}

// A NaN opacity counts as drawn, so that the geometry check refuses it.
bool drawn(const model::Layer& layer) { return layer.visible && !(layer.opacity <= 0.0f); }

bool finite_geometry(const model::Layer& layer) {
    return std::isfinite(layer.opacity) && std::isfinite(layer.x) && std::isfinite(layer.y) &&
           std::isfinite(layer.width) && std::isfinite(layer.height);
}

}  // namespace

base::Result<std::uint32_t> output_height(const model::Chapter& chapter, std::uint32_t output_width) {
    // The width cap also keeps output_width * chapter.height well within 64 bits.
    if (chapter.width == 0 || chapter.height == 0 || output_width == 0 || output_width > max_output_width) {
        return base::fail("Invalid canvas/export dimensions");
    }
    const std::uint64_t product = std::uint64_t{output_width} * chapter.height;
    // Rounds up: chapter 1000 wide, 3001 tall at width 500 gives (1500500 + 999) / 1000 = 1501
    // rows.
    const std::uint64_t height = (product + chapter.width - 1) / chapter.width;
    if (height > std::numeric_limits<std::uint32_t>::max()) return base::fail("Export is too tall");
    return static_cast<std::uint32_t>(height);
}

base::Result<RegionSources> region_sources(const model::Chapter& chapter, const story_file::ImageStore& images,
                                           std::uint32_t top, std::uint32_t height, std::uint32_t output_width,
                                           RenderCache& cache) {
    const auto out_h = output_height(chapter, output_width);
    if (!out_h) return std::unexpected(out_h.error());
    // Written as height > out_h - top so top + height cannot wrap; top < out_h keeps the
    // subtraction from underflowing.
    if (height == 0 || top >= *out_h || height > *out_h - top) {
        return base::fail("Export region lies outside the chapter");
    }
    if (std::uint64_t{output_width} * height > max_region_pixels)
        return base::fail("Export slice exceeds 32 megapixels");

    // One slot per chapter layer, null until filled, so drawing indexes it by the same layer
    // number.
    RegionSources sources{{top, height, output_width}, std::vector<SharedBitmap>(chapter.layers.size())};
    const RowSpan rows = row_span(chapter, top, height, output_width);
    for (std::size_t i = 0; i < chapter.layers.size(); ++i) {
        const model::Layer& layer = chapter.layers[i];
        // Hidden or zero-opacity layers are skipped before the finiteness check, so their
        // coordinates never fail the band.
        if (!drawn(layer)) continue;
        if (!finite_geometry(layer)) return base::fail("Layer contains invalid coordinates");
        const auto* image = std::get_if<model::Image>(&layer.kind);
        // Only image layers that meet the band and have positive size are fetched; anything
        // fetched before a failure stays in the cache.
        if (image == nullptr || !rows.meets(layer.y, layer.height) || !(layer.width > 0.0f) || !(layer.height > 0.0f)) {
            continue;
        }
        auto source = source_bitmap(*image, images, cache);
        if (!source) return std::unexpected(std::move(source.error()));
        sources.by_layer[i] = std::move(*source);
    }
    return sources;
}

base::Result<void> render_region_into(RgbaBitmap& target, std::uint32_t first_target_row, const model::Chapter& chapter,
                                      const RegionSources& sources, std::uint32_t top, std::uint32_t height) {
    const RenderRegion& region = sources.region;
    const std::uint64_t region_end = std::uint64_t{region.top} + region.height;
    const std::uint64_t end = std::uint64_t{top} + height;
    // The sources must belong to this chapter's layer list and the rows must fit both the prepared
    // band and the target.
    if (height == 0 || top < region.top || end > region_end || target.width != region.width ||
        std::uint64_t{first_target_row} + height > target.height || sources.by_layer.size() != chapter.layers.size()) {
        return base::fail("Render rows lie outside the prepared region");
    }
    // Rows are measured against the whole prepared band, not the requested rows, so which layers
    // meet a run does not depend on how callers split the band.
    const RowSpan rows = row_span(chapter, region.top, region.height, region.width);
    // Runs start every render_run_rows rows from the band's top; rows of a run
    // outside top..end are drawn but not copied.
    for (std::uint64_t run_top = region.top + (top - region.top) / render_run_rows * render_run_rows; run_top < end;
         run_top += render_run_rows) {
        // Only the band's last run is cut short, at the band's end rather than at end, so it draws
        // exactly as a whole-band render would.
        const auto run_height =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(render_run_rows, region_end - run_top));
        // Opaque white is the background every output pixel shows beneath the layers.
        RgbaBitmap run = RgbaBitmap::filled(region.width, run_height, band_background);
        const auto run_first = static_cast<std::uint32_t>(run_top);
        const Band band{run, run_first, rows};
        for (std::size_t i = 0; i < chapter.layers.size(); ++i) {
            const model::Layer& layer = chapter.layers[i];
            if (!drawn(layer)) continue;
            // The first failing layer aborts the call; rows copied by earlier runs stay in the
            // target.
            if (auto done = draw_layer(band, layer, chapter, sources.by_layer[i]); !done) {
                return std::unexpected(std::move(done.error()));
            }
        }
        // Copies just this run's overlap with top..end: run 228..292 with top 230 copies from run
        // row 2 onto target row first_target_row.
        const auto copy_first = static_cast<std::uint32_t>(std::max<std::uint64_t>(run_top, top));
        const auto copy_end = static_cast<std::uint32_t>(std::min<std::uint64_t>(run_top + run_height, end));
        copy_rows(run, copy_first - run_first, copy_end - copy_first, target, first_target_row + (copy_first - top));
    }
    return {};
}

base::Result<RgbaBitmap> render_region(const model::Chapter& chapter, const story_file::ImageStore& images,
                                       std::uint32_t top, std::uint32_t height, std::uint32_t output_width,
                                       RenderCache& cache) {
    const auto sources = region_sources(chapter, images, top, height, output_width, cache);
    if (!sources) return std::unexpected(sources.error());
    // Zeroed only as a start; render_region_into overwrites every row 0..height.
    RgbaBitmap bitmap = RgbaBitmap::zeroed(output_width, height);
    if (auto done = render_region_into(bitmap, 0, chapter, *sources, top, height); !done) {
        return std::unexpected(std::move(done.error()));
    }
    return bitmap;
}

base::Result<RgbaBitmap> render_region_uncached(const model::Chapter& chapter, const story_file::ImageStore& images,
                                                std::uint32_t top, std::uint32_t height, std::uint32_t output_width) {
    // A fresh cache per call, so nothing decoded here outlives the call.
    RenderCache cache;
    return render_region(chapter, images, top, height, output_width, cache);
}

}  // namespace compositor
