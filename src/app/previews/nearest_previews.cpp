#include "app/previews/nearest_previews.hpp"

#include <cmath>

namespace app::previews {

namespace {

double edge_distance(std::uint32_t edge, std::uint32_t wanted) {
    // Example: edges 256 and 1024 against a wanted 512 both score |ln 2| ≈ 0.693.
    return std::abs(std::log(static_cast<double>(edge) / static_cast<double>(wanted)));
}

// The key of the nearest textured entry that `matches`; the first of equals.
template <typename Matches>
std::optional<PreviewKey> nearest_key(const PreviewCache& cache, std::uint32_t wanted_edge, Matches matches) {
    const PreviewKey* best = nullptr;
    double best_distance = 0.0;
    for (const auto& [key, entry] : cache.entries) {
        if (!entry.texture || !matches(key)) continue;
        const double distance = edge_distance(key.max_edge, wanted_edge);
        // Strict less-than keeps the earlier entry on a tie, so the cache's iteration order
        // decides between equals.
        if (!best || distance < best_distance) {
            best = &key;
            best_distance = distance;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

}  // namespace

std::optional<gfx::Texture> nearest_cached_preview(const std::optional<gfx::Texture>& exact, PreviewCache& cache,
                                                   std::uint64_t generation, std::uint64_t asset_id,
                                                   const SharedIdentity& image, std::uint32_t wanted_edge) {
    if (exact) return exact;
    // Only entries of this generation, asset and image bytes count, and previews cut by a lasso
    // polygon are excluded.
    const auto key = nearest_key(cache, wanted_edge, [&](const PreviewKey& k) {
        return k.kind == PreviewKind::Image && k.generation == generation && k.asset_id == asset_id &&
               k.image == image && k.clip_polygon.empty();
    });
    if (!key) return std::nullopt;
    // The found key is fetched again through get on the mutable cache, which the declaration
    // describes as stamping the entry as used.
    return cache.get(*key)->texture;
}

std::optional<PreviewKey> nearest_cached_clip_preview(const PreviewCache& cache, std::uint64_t generation,
                                                      std::uint64_t asset_id, const SharedIdentity& image,
                                                      const SharedIdentity& clip, std::uint32_t wanted_edge) {
    return nearest_key(cache, wanted_edge, [&](const PreviewKey& k) {
        // Only whole clipped previews, with no source crop, of the same generation, asset, image
        // and clip match.
        return k.kind == PreviewKind::ClippedDetail && !k.source && k.generation == generation &&
               k.asset_id == asset_id && k.image == image && k.clip == clip;
    });
}

std::optional<TextCandidate> text_preview_candidate(const PreviewKey& entry_key, const PreviewCacheEntry& entry,
                                                    std::uint64_t generation, const PreviewKey& wanted,
                                                    float wanted_scale) {
    if (!entry.texture || entry_key.kind != PreviewKind::Text || wanted.kind != PreviewKind::Text ||
        entry_key.generation != generation || entry_key.text_fields != wanted.text_fields) {
        return std::nullopt;
    }
    // Example: an entry at scale 2 for a wanted scale of 1 scores |ln 2| ≈ 0.693, the same as an
    // entry at scale 0.5.
    return TextCandidate{entry_key, std::abs(std::log(entry_key.scale / wanted_scale))};
}

}  // namespace app::previews
