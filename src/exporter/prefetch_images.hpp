#pragma once

#include <cstdint>

#include "compositor/render_cache.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace exporter {

// Threads that decode images side by side, at most.
inline constexpr unsigned max_prefetch_threads = 8;

// Decodes, side by side on several threads, the images that the band renderer
// is about to decode one after another for output rows top..top + height, and
// stores them in `cache` in layer order under its budget. Only the leading
// run of missing images that the cache can hold together is taken, so none is
// evicted before the band has drawn it. Failures are dropped here: the
// renderer meets them again and reports them as it always does. The pixels
// drawn are the same with or without this step.
void prefetch_images(const model::Chapter& chapter, const story_file::ImageStore& images, std::uint32_t top,
                     std::uint32_t height, std::uint32_t output_width, compositor::RenderCache& cache);

}  // namespace exporter
