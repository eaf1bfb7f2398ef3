#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "compositor/render_cache.hpp"
#include "compositor/render_region.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace exporter {

// Images decoded at once, at most, each on a thread of its own.
inline constexpr unsigned max_image_streams = 8;

// The images of one export, decoded on threads of their own while the slices
// that show them are drawn and encoded: a slice waits only for the rows it
// draws from, so drawing and encoding overlap the decoding of a tall page.
// An image enters the render cache as its decoding starts, and the renderer
// takes it from there as from any cache entry. Failures are not reported
// here: once every decoding has ended, the failed images leave the cache and
// the renderer decodes them again and meets their errors itself. One thread
// at a time uses it (the export's); the destructor waits for the decoding.
class ImageStreams {
public:
    ImageStreams() = default;
    ImageStreams(const ImageStreams&) = delete;
    ImageStreams& operator=(const ImageStreams&) = delete;
    ~ImageStreams();

    // Starts decoding the images that output rows top..top + height draw and
    // the cache lacks, in layer order, as far as the cache holds them together
    // (so none evicts another before the band has drawn it) and no more than
    // max_image_streams at once. A missing asset or a header that fails the
    // import checks ends the run: the renderer reports them.
    void start(const model::Chapter& chapter, const story_file::ImageStore& images, std::uint32_t top,
               std::uint32_t height, std::uint32_t output_width, compositor::RenderCache& cache);

    // Waits until every image of `sources` still being decoded holds the rows
    // that the band draws from it; false when one of them failed.
    [[nodiscard]] bool wait_for_rows(const model::Chapter& chapter, const compositor::RegionSources& sources);

    // Waits until every image of `sources` is decoded whole; false when one
    // of them failed.
    [[nodiscard]] bool settle(const compositor::RegionSources& sources);

    // Waits for every decoding and takes the images that failed out of
    // `cache`; slices drawn from them still fail to settle.
    void drop_failed(compositor::RenderCache& cache);

    struct Progress;

private:
    struct Stream {
        std::weak_ptr<const compositor::RgbaBitmap> bitmap;
        std::shared_ptr<Progress> progress;
        std::jthread worker;
    };

    // The progress of the stream that decodes `source`; null when it is not decoded here.
    [[nodiscard]] Progress* progress_of(const compositor::SharedBitmap& source) const;
    // Joins and forgets the streams that ended well.
    void prune();

    std::vector<Stream> streams_;
};

}  // namespace exporter
