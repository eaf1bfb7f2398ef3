/*
 * Turns the UI's image and text preview look-ups into cache hits or requests to the worker thread.
 * Each key carries the preview generation read from the shared atomic, so raising that number
 * makes older entries miss. A miss goes through cached_or_requested, which builds the work only
 * when a request will be offered, then send_preview_request, which marks the key pending once the
 * queue takes it. Image sizes are snapped to a few levels and capped by the governed quality, so
 * nearby zooms share one cache entry.
 */
#include "app/previews/request_previews.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/app_state.hpp"
#include "app/previews/nearest_previews.hpp"
#include "app/previews/prepare_preview.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "platform/application_hooks.hpp"

namespace app::previews {

namespace {

// Ascending, so find_if in size_level yields the smallest level that fits.
constexpr std::array<std::uint32_t, 5> size_levels{384, 768, 1024, 1536, 2048};
constexpr std::uint32_t thumbnail_edge = 384;

std::uint64_t current_generation(const PreviewState& previews) { return previews.preview_generation->load(); }

bool positive_finite(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

std::uint32_t quality_max_edge(PreviewQuality quality) {
    switch (quality) {
        case PreviewQuality::Full:
            return 2048;
        case PreviewQuality::Reduced:
            return 1536;
        case PreviewQuality::Low:
            return 768;
    }
    // Reached only for a value outside the three enumerators; it falls back to the largest edge.
    return 2048;
}

float quality_factor(PreviewQuality quality) {
    switch (quality) {
        case PreviewQuality::Full:
            return 1.0f;
        case PreviewQuality::Reduced:
            return 0.65f;
        case PreviewQuality::Low:
            return 0.4f;
    }
    return 1.0f;
}

std::uint32_t size_level(float pixels, PreviewQuality quality) {
    const auto level = std::ranges::find_if(size_levels, [pixels](std::uint32_t edge) { return edge >= pixels; });
    // Example: 900 pixels at Reduced gives 1024, under the 1536 cap; 3000 pixels matches no level,
    // so it takes max_preview_edge, which at Low is lowered to 768.
    return std::min(level == size_levels.end() ? max_preview_edge : *level, quality_max_edge(quality));
}

void send_preview_request(PreviewState& previews, PreviewRequest request) {
    if (!previews.preview_requests) return;
    // The key and bytes are copied before the request is moved into the send call, because the key
    // is still needed for pending and both for a failure entry.
    PreviewKey key = request.key;
    ::story_file::ImageBytes bytes = work_bytes(request.work);
    const auto sent = previews.preview_requests->try_send_unless_busy(std::move(request));
    if (sent) {
        previews.pending.insert(std::move(key));
    } else if (sent.error() == base::SendError::Disconnected) {
        previews.cache.insert(key, std::nullopt, std::move(bytes), 0);
        add_preview_error(previews, "The image preview worker stopped unexpectedly.");
    }
}

std::optional<gfx::Texture> cached_or_requested(PreviewState& previews, const platform::GuiContext& gui,
                                                const PreviewKey& key, const std::function<PreviewWork()>& make) {
    if (const PreviewCacheEntry* entry = previews.cache.get(key)) return entry->texture;
    // Checked before make() runs, so no work is built for a request that would not be offered.
    if (previews.pending.contains(key) || previews.pending.size() >= max_pending_previews) return std::nullopt;
    send_preview_request(previews, PreviewRequest{key, make(), gui.repaint});
    return std::nullopt;
}

std::optional<gfx::Texture> image_preview(PreviewState& previews, const platform::GuiContext& gui,
                                          std::uint64_t asset_id, const ::story_file::ImageBytes& bytes,
                                          std::span<const model::Point> clip_polygon, std::uint32_t max_edge) {
    if (!bytes) return std::nullopt;
    const std::uint32_t edge =
        std::min(std::clamp<std::uint32_t>(max_edge, 1, max_preview_edge), quality_max_edge(previews.quality));
    const PreviewKey key = image_key(current_generation(previews), asset_id, bytes, clip_polygon, edge);
    return cached_or_requested(previews, gui, key, [&] {
        return ImageWork{{clip_polygon.begin(), clip_polygon.end()}, bytes, edge};
    });
}

std::optional<gfx::Texture> image_preview_for_view(PreviewState& previews, const platform::GuiContext& gui,
                                                   std::uint64_t asset_id, const ::story_file::ImageBytes& bytes,
                                                   float shown_pixels) {
    if (!bytes || !positive_finite(shown_pixels)) return std::nullopt;
    // Example: 1000 shown pixels at Reduced asks for 650, which gives level 768.
    const std::uint32_t level = size_level(shown_pixels * quality_factor(previews.quality), previews.quality);
    const auto exact = image_preview(previews, gui, asset_id, bytes, {}, level);
    return nearest_cached_preview(exact, previews.cache, current_generation(previews), asset_id, SharedIdentity(bytes),
                                  level);
}

float text_preview_scale(const geometry::Rect& bounds, float scale) {
    // Example: bounds of 4096 by 1000 at scale 1 give min(1, 2048 / 4096) = 0.5.
    return std::min(scale, static_cast<float>(max_preview_edge) / std::max(bounds.width, bounds.height));
}

std::optional<TextPreview> text_preview(PreviewState& previews, const platform::GuiContext& gui,
                                        const model::Layer& layer, float scale) {
    if (!std::holds_alternative<model::Text>(layer.kind) || !positive_finite(scale)) return std::nullopt;
    const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);
    // Rejects empty or non-finite bounds, which text_preview_scale would otherwise divide by.
    if (!positive_finite(bounds.width) || !positive_finite(bounds.height)) return std::nullopt;
    const float s = text_preview_scale(bounds, scale);
    const std::uint64_t generation = current_generation(previews);
    const PreviewKey key = text_key(generation, layer, s);

    if (const PreviewCacheEntry* entry = previews.cache.get(key)) {
        // A failure entry gives nothing and sends no new request.
        if (!entry->texture) return std::nullopt;
        return TextPreview{*entry->texture, s, bounds.width};
    }
    std::optional<TextCandidate> nearest;
    // Scans every cache entry; text_preview_candidate decides which ones count, and the one with
    // the smallest distance wins.
    for (const auto& [entry_key, entry] : previews.cache.entries) {
        auto candidate = text_preview_candidate(entry_key, entry, generation, key, s);
        if (candidate && (!nearest || candidate->distance < nearest->distance)) nearest = std::move(candidate);
    }
    std::optional<TextPreview> fallback;
    // The fallback keeps the scale it was made at, not s, so the caller can size it.
    if (nearest) fallback = TextPreview{*previews.cache.get(nearest->key)->texture, nearest->key.scale, bounds.width};

    // The exact scale is still requested after a fallback is found, so a later frame can show it
    // instead.
    static_cast<void>(cached_or_requested(previews, gui, key, [&] {
        model::Layer copy = layer;
        // The worker's copy is moved to the origin, so the picture does not depend on where the
        // layer sits.
        copy.x = 0.0f;
        copy.y = 0.0f;
        return TextWork{std::move(copy), s};
    }));
    return fallback;
}

std::optional<gfx::Texture> asset_thumbnail(AppState& state, const platform::GuiContext& gui, std::uint64_t asset_id) {
    const auto bytes = state.image_store.find(asset_id);
    if (bytes == state.image_store.end()) return std::nullopt;
    // Thumbnails are always the whole, uncut image at the fixed 384 edge.
    return image_preview(state.previews, gui, asset_id, bytes->second, {}, thumbnail_edge);
}

}  // namespace app::previews
