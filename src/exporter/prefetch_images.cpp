#include "exporter/prefetch_images.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "base/parallel_work.hpp"
#include "clipping/apply_image_clip.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/image_format.hpp"

namespace exporter {
namespace {

// One image the band needs and the cache lacks.
struct Wanted {
    std::uint64_t asset_id = 0;
    std::shared_ptr<const model::ImageClip> clip;  // null: the plain decoded image
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::uint64_t pixel_bytes = 0;
    std::optional<compositor::RgbaBitmap> bitmap;
};

bool same_entry(const Wanted& w, std::uint64_t asset_id, const model::ImageClip* clip) {
    return w.asset_id == asset_id && w.clip.get() == clip;
}

bool cached(const compositor::RenderCache& cache, std::uint64_t asset_id,
            const std::shared_ptr<const model::ImageClip>& clip) {
    if (clip == nullptr) return cache.decoded.contains(asset_id);
    return cache.clipped.contains(compositor::ClippedImageKey{asset_id, clip});
}

// Pixel bytes from the image header, or nothing when the header is unreadable.
std::optional<std::uint64_t> header_pixel_bytes(const std::vector<std::uint8_t>& bytes) {
    const auto format = compositor::guess_image_format(bytes);
    if (!format) return std::nullopt;
    const auto size = compositor::read_image_size(bytes, *format);
    if (!size) return std::nullopt;
    return std::uint64_t{size->width} * size->height * 4;
}

// The band's missing images in the order the renderer meets them, cut where
// storing the next one would empty the cache (unless it is the first).
std::vector<Wanted> wanted_images(const model::Chapter& chapter, const story_file::ImageStore& images,
                                  std::uint32_t top, std::uint32_t height, std::uint32_t output_width,
                                  const compositor::RenderCache& cache) {
    // The renderer's own band test, in the same float arithmetic.
    const float scale = static_cast<float>(output_width) / static_cast<float>(chapter.width);
    const auto band_top = static_cast<float>(top);
    const auto band_bottom = static_cast<float>(std::uint64_t{top} + height);
    std::vector<Wanted> wanted;
    std::uint64_t held = cache.cached_bytes;
    for (const model::Layer& layer : chapter.layers) {
        const auto* image = std::get_if<model::Image>(&layer.kind);
        if (image == nullptr || !layer.visible || !(layer.opacity > 0.0f)) continue;
        if (!std::isfinite(layer.x) || !std::isfinite(layer.y) || !(layer.width > 0.0f) || !(layer.height > 0.0f) ||
            !std::isfinite(layer.width) || !std::isfinite(layer.height)) {
            continue;
        }
        if (!(scale * layer.y <= band_bottom && (layer.y + layer.height) * scale >= band_top)) continue;
        if (cached(cache, image->asset_id, image->clip)) continue;
        if (std::any_of(wanted.begin(), wanted.end(),
                        [&](const Wanted& w) { return same_entry(w, image->asset_id, image->clip.get()); })) {
            continue;
        }
        const auto found = images.find(image->asset_id);
        if (found == images.end() || found->second == nullptr) break;
        const auto size = header_pixel_bytes(*found->second);
        if (!size || *size > compositor::render_cache_budget) break;
        if (held + *size > compositor::render_cache_budget) {
            if (!wanted.empty()) break;
            held = 0;  // storing the first one empties the cache, as the renderer would
        }
        held += *size;
        wanted.push_back(Wanted{image->asset_id, image->clip, found->second.get(), *size, std::nullopt});
    }
    return wanted;
}

void decode(Wanted& w) {
    try {
        auto bitmap = compositor::decode_image(*w.bytes);
        if (!bitmap) return;
        if (w.clip != nullptr && !clipping::apply_image_clip(*bitmap, *w.clip)) return;
        w.bitmap = std::move(*bitmap);
    } catch (...) {
        // Out of memory on a helper thread: the renderer tries again and reports it.
    }
}

}  // namespace

void prefetch_images(const model::Chapter& chapter, const story_file::ImageStore& images, std::uint32_t top,
                     std::uint32_t height, std::uint32_t output_width, compositor::RenderCache& cache) {
    if (chapter.width == 0) return;
    std::vector<Wanted> wanted = wanted_images(chapter, images, top, height, output_width, cache);
    if (wanted.size() < 2) return;  // nothing to overlap: the renderer decodes it just the same

    std::atomic<std::size_t> next{0};
    base::run_on_threads(static_cast<unsigned>(wanted.size()), max_prefetch_threads, [&] {
        for (std::size_t i = next.fetch_add(1); i < wanted.size(); i = next.fetch_add(1)) decode(wanted[i]);
    });

    for (Wanted& w : wanted) {
        if (!w.bitmap || !compositor::admit_to_cache(cache, *w.bitmap)) continue;
        auto shared = std::make_shared<const compositor::RgbaBitmap>(std::move(*w.bitmap));
        if (w.clip == nullptr) {
            cache.decoded.emplace(w.asset_id, std::move(shared));
        } else {
            cache.clipped.emplace(compositor::ClippedImageKey{w.asset_id, w.clip}, std::move(shared));
        }
    }
}

}  // namespace exporter
