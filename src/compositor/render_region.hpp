#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/render_cache.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace compositor {

inline constexpr std::uint32_t max_output_width = 8'192;           // inclusive
inline constexpr std::uint64_t max_region_pixels = 32'000'000;      // inclusive, one band

// One horizontal band of a chapter in output pixels: rows top..top + height of
// the chapter drawn `width` pixels wide.
struct RenderRegion {
    std::uint32_t top = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;

    friend bool operator==(const RenderRegion&, const RenderRegion&) = default;
};

// Rows of the whole chapter drawn `output_width` pixels wide:
// ceil(output_width * chapter height / chapter width).
[[nodiscard]] base::Result<std::uint32_t> output_height(const model::Chapter& chapter, std::uint32_t output_width);

// Rows top..top + height of the chapter at `output_width`: opaque white with
// every visible layer drawn on it in list order. Decoded images are kept in
// `cache` for later bands of the same export; the cache keeps what it held
// when the render fails.
[[nodiscard]] base::Result<RgbaBitmap> render_region(const model::Chapter& chapter,
                                                     const story_file::ImageStore& images, std::uint32_t top,
                                                     std::uint32_t height, std::uint32_t output_width,
                                                     RenderCache& cache);

// render_region with a cache of its own, dropped afterwards.
[[nodiscard]] base::Result<RgbaBitmap> render_region_uncached(const model::Chapter& chapter,
                                                              const story_file::ImageStore& images,
                                                              std::uint32_t top, std::uint32_t height,
                                                              std::uint32_t output_width);

// The region forms of the two calls above.
[[nodiscard]] inline base::Result<RgbaBitmap> render_region(const model::Chapter& chapter,
                                                            const story_file::ImageStore& images,
                                                            const RenderRegion& region, RenderCache& cache) {
    return render_region(chapter, images, region.top, region.height, region.width, cache);
}
[[nodiscard]] inline base::Result<RgbaBitmap> render_region_uncached(const model::Chapter& chapter,
                                                                     const story_file::ImageStore& images,
                                                                     const RenderRegion& region) {
    return render_region_uncached(chapter, images, region.top, region.height, region.width);
}

}  // namespace compositor
