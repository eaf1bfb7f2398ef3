/*
 * Counts decoded bitmap bytes against the render cache budget and empties both maps whenever a
 * newcomer would push the total past it.
 */
#include "compositor/render_cache.hpp"

#include <limits>

namespace compositor {

std::uint64_t cached_size(const RgbaBitmap& bitmap) {
    return std::uint64_t{bitmap.width} * bitmap.height * 4;
}

bool admit_to_cache(RenderCache& cache, const RgbaBitmap& bitmap) {
    const std::uint64_t n = cached_size(bitmap);
    // Saturates at the maximum instead of wrapping, so a huge count still compares as over budget.
    const std::uint64_t total =
        n > std::numeric_limits<std::uint64_t>::max() - cache.cached_bytes ? std::numeric_limits<std::uint64_t>::max()
                                                                           : cache.cached_bytes + n;
    if (total > render_cache_budget) {
        // Bitmaps handed out earlier stay alive through their shared owners.
        cache.decoded.clear();
        cache.clipped.clear();
        cache.cached_bytes = 0;
    }
    if (n > render_cache_budget) return false;
    cache.cached_bytes += n;
    return true;
}

}  // namespace compositor
