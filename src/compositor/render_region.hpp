#pragma once

#include <cstdint>
#include <vector>

#include "base/error.hpp"
#include "compositor/render_cache.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace compositor {

inline constexpr std::uint32_t max_output_width = 8'192;           // inclusive
inline constexpr std::uint64_t max_region_pixels = 32'000'000;      // inclusive, one band

// A band is drawn in runs of this many rows counted from its top, each run one
// pass over the layers: however a band's rows are split between calls of
// render_region_into, every run and so every pixel is drawn the same way.
inline constexpr std::uint32_t render_run_rows = 64;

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

// The images one band draws, fetched once in list order, so that its rows can
// be drawn on several threads at once without touching the cache.
struct RegionSources {
    RenderRegion region;
    std::vector<SharedBitmap> by_layer;  // one entry a chapter layer; null where no image is drawn
};

// Checks the band as render_region does and fetches its decoded (or clipped)
// images through `cache`, failing with the error render_region would give for
// them. The cache keeps what it held when this fails.
[[nodiscard]] base::Result<RegionSources> region_sources(const model::Chapter& chapter,
                                                         const story_file::ImageStore& images, std::uint32_t top,
                                                         std::uint32_t height, std::uint32_t output_width,
                                                         RenderCache& cache);

// Draws output rows top..top + height, which lie in the band `sources` were
// fetched for from this chapter, over rows first_target_row.. of `target`
// (as wide as the band): the same pixels render_region gives those rows.
// Writes no other row and reads only its arguments, so calls for disjoint rows
// of one target may run on several threads at once.
[[nodiscard]] base::Result<void> render_region_into(RgbaBitmap& target, std::uint32_t first_target_row,
                                                    const model::Chapter& chapter, const RegionSources& sources,
                                                    std::uint32_t top, std::uint32_t height);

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
