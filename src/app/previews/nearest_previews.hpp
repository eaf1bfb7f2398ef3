#pragma once

#include <cstdint>
#include <optional>

#include "app/gfx/texture_service.hpp"
#include "app/previews/preview_cache.hpp"
#include "app/previews/preview_key.hpp"

namespace app::previews {

// Stand-ins while the exact preview is being prepared. Sizes are compared on
// a log scale, so half and twice the wanted size are equally near; of equally
// near candidates the first met in the cache wins. Failure entries never serve.

// The exact texture when there is one, else the nearest whole-image preview of
// the same image without a lasso polygon (stamped as used).
[[nodiscard]] std::optional<gfx::Texture> nearest_cached_preview(const std::optional<gfx::Texture>& exact,
                                                                 PreviewCache& cache, std::uint64_t generation,
                                                                 std::uint64_t asset_id, const SharedIdentity& image,
                                                                 std::uint32_t wanted_edge);

// The key of the nearest whole clipped-image preview of the same image and clip.
[[nodiscard]] std::optional<PreviewKey> nearest_cached_clip_preview(const PreviewCache& cache, std::uint64_t generation,
                                                                    std::uint64_t asset_id, const SharedIdentity& image,
                                                                    const SharedIdentity& clip,
                                                                    std::uint32_t wanted_edge);

struct TextCandidate {
    PreviewKey key;
    float distance = 0.0f;  // |ln(entry scale / wanted scale)|
};

// A cached text preview that differs from the wanted Text key only in its
// scale, with its distance; nothing for any other entry.
[[nodiscard]] std::optional<TextCandidate> text_preview_candidate(const PreviewKey& entry_key,
                                                                  const PreviewCacheEntry& entry,
                                                                  std::uint64_t generation, const PreviewKey& wanted,
                                                                  float wanted_scale);

}  // namespace app::previews
