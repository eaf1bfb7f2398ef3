#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "compositor/rgba_bitmap.hpp"
#include "model/image_clip.hpp"

namespace compositor {

// Decoded pixels kept over both maps of one cache, inclusive.
inline constexpr std::uint64_t render_cache_budget = 100'663'296;  // 96 MiB

// An asset shown through one shared clip record. The key holds the record, so
// its address stays a valid identity for as long as the entry lives; equal but
// separate clip records are separate entries.
struct ClippedImageKey {
    std::uint64_t asset_id = 0;
    std::shared_ptr<const model::ImageClip> clip;

    friend bool operator<(const ClippedImageKey& a, const ClippedImageKey& b) {
        if (a.asset_id != b.asset_id) return a.asset_id < b.asset_id;
        return std::less<const model::ImageClip*>{}(a.clip.get(), b.clip.get());
    }
};

using SharedBitmap = std::shared_ptr<const RgbaBitmap>;

// Images decoded during one export (all of its bands) or one uncached render.
// Owned by one caller at a time; never shared between threads.
struct RenderCache {
    std::map<std::uint64_t, SharedBitmap> decoded;
    std::map<ClippedImageKey, SharedBitmap> clipped;
    std::uint64_t cached_bytes = 0;  // width * height * 4 summed over both maps
};

// Pixel bytes of a bitmap as the budget counts them.
[[nodiscard]] std::uint64_t cached_size(const RgbaBitmap& bitmap);

// Makes room for `bitmap` under the budget (emptying both maps when it would
// not fit) and tells whether it may be stored; when true, its bytes have been
// counted and the caller stores it.
[[nodiscard]] bool admit_to_cache(RenderCache& cache, const RgbaBitmap& bitmap);

}  // namespace compositor
