#include "exporter/image_streams.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <variant>

#include "clipping/apply_image_clip.hpp"
#include "compositor/decode_image.hpp"

namespace exporter {

// How far one image's decoding has come, told by its thread.
struct ImageStreams::Progress {
    enum class State { Running, Done, Failed };

    std::mutex mutex;
    std::condition_variable changed;
    std::uint32_t rows = 0;
    State state = State::Running;

    void tell(std::uint32_t decoded) {
        {
            const std::lock_guard lock(mutex);
            rows = decoded;
        }
        changed.notify_all();
    }

    void end(bool succeeded) {
        {
            const std::lock_guard lock(mutex);
            state = succeeded ? State::Done : State::Failed;
        }
        changed.notify_all();
    }

    // Waits for `wanted` rows or the end; false when the decoding failed.
    bool wait_for(std::uint32_t wanted) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return rows >= wanted || state != State::Running; });
        return state != State::Failed;
    }

    // Waits for the end; false when the decoding failed.
    bool wait_for_end() { return wait_for(std::numeric_limits<std::uint32_t>::max()); }

    [[nodiscard]] State current() {
        const std::lock_guard lock(mutex);
        return state;
    }
};

namespace {

using Progress = ImageStreams::Progress;

// One image the band needs and the cache lacks.
struct Wanted {
    std::uint64_t asset_id = 0;
    std::shared_ptr<const model::ImageClip> clip;  // null: the plain decoded image
    story_file::ImageBytes bytes;
    compositor::ImageSize size;
};

bool cached(const compositor::RenderCache& cache, std::uint64_t asset_id,
            const std::shared_ptr<const model::ImageClip>& clip) {
    if (clip == nullptr) return cache.decoded.contains(asset_id);
    return cache.clipped.contains(compositor::ClippedImageKey{asset_id, clip});
}

std::uint64_t pixel_bytes(compositor::ImageSize size) { return std::uint64_t{size.width} * size.height * 4; }

// The band's missing images in the order the renderer meets them, cut where
// storing the next one would empty the cache (unless it is the first), and
// after `room` of them.
std::vector<Wanted> wanted_images(const model::Chapter& chapter, const story_file::ImageStore& images,
                                  std::uint32_t top, std::uint32_t height, std::uint32_t output_width,
                                  const compositor::RenderCache& cache, std::size_t room) {
    // The renderer's own band test, in the same float arithmetic.
    const float scale = static_cast<float>(output_width) / static_cast<float>(chapter.width);
    const auto band_top = static_cast<float>(top);
    const auto band_bottom = static_cast<float>(std::uint64_t{top} + height);
    std::vector<Wanted> wanted;
    std::uint64_t held = cache.cached_bytes;
    for (const model::Layer& layer : chapter.layers) {
        if (wanted.size() >= room) break;
        const auto* image = std::get_if<model::Image>(&layer.kind);
        if (image == nullptr || !layer.visible || !(layer.opacity > 0.0f)) continue;
        if (!std::isfinite(layer.x) || !std::isfinite(layer.y) || !(layer.width > 0.0f) || !(layer.height > 0.0f) ||
            !std::isfinite(layer.width) || !std::isfinite(layer.height)) {
            continue;
        }
        if (!(scale * layer.y <= band_bottom && (layer.y + layer.height) * scale >= band_top)) continue;
        if (cached(cache, image->asset_id, image->clip)) continue;
        if (std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
                return w.asset_id == image->asset_id && w.clip.get() == image->clip.get();
            })) {
            continue;
        }
        const auto found = images.find(image->asset_id);
        if (found == images.end() || found->second == nullptr) break;
        const auto size = compositor::checked_image_size(*found->second);
        if (!size || pixel_bytes(*size) > compositor::render_cache_budget) break;
        if (held + pixel_bytes(*size) > compositor::render_cache_budget) {
            if (!wanted.empty()) break;
            held = 0;  // storing the first one empties the cache, as the renderer would
        }
        held += pixel_bytes(*size);
        wanted.push_back(Wanted{image->asset_id, image->clip, found->second, *size});
    }
    return wanted;
}

// Decodes (and clips) one image into `bitmap`, whose size is set and whose
// pixels are not: nobody reads them before the rows are told. A clipped image
// is told whole once clipped, as clipping rewrites every row.
void decode(const Wanted& wanted, compositor::RgbaBitmap& bitmap, Progress& progress) {
    bool succeeded = false;
    try {
        bitmap.pixels = compositor::RgbaBitmap::zeroed(bitmap.width, bitmap.height).pixels;
        compositor::RowsDecoded tell;
        if (wanted.clip == nullptr) tell = [&progress](std::uint32_t rows) { progress.tell(rows); };
        succeeded = compositor::decode_image_into(*wanted.bytes, bitmap, tell).has_value();
        if (succeeded && wanted.clip != nullptr) {
            succeeded = clipping::apply_image_clip(bitmap, *wanted.clip).has_value();
            if (succeeded) progress.tell(bitmap.height);
        }
    } catch (...) {
        succeeded = false;  // out of memory on this thread: the renderer tries again and reports it
    }
    progress.end(succeeded);
}

// Source rows 0..n - 1 hold every tap that output rows down to the band's
// bottom take from the layer's image (height rows): the lower tap of the
// bottom row's sample, with two rows to spare for the float rounding of the
// renderer's arithmetic.
std::uint32_t rows_drawn_from(const model::Layer& layer, const model::Image& image,
                              const compositor::RenderRegion& band, std::uint32_t chapter_width, std::uint32_t height) {
    const double scale = static_cast<float>(band.width) / static_cast<float>(chapter_width);
    const double bottom = static_cast<double>(band.top) + band.height - 0.5;
    double v = std::clamp((bottom / scale - layer.y) / layer.height, 0.0, 1.0);
    if (image.source_rect) v = v * image.source_rect->height + image.source_rect->y;
    const double rows = std::ceil(v * height) + 2.0;
    if (!(rows < height)) return height;  // also where v is not a number
    return static_cast<std::uint32_t>(std::max(rows, 1.0));
}

}  // namespace

ImageStreams::~ImageStreams() = default;  // each jthread joins

void ImageStreams::start(const model::Chapter& chapter, const story_file::ImageStore& images, std::uint32_t top,
                         std::uint32_t height, std::uint32_t output_width, compositor::RenderCache& cache) {
    if (chapter.width == 0) return;
    prune();
    const auto running = static_cast<std::size_t>(std::count_if(streams_.begin(), streams_.end(), [](const Stream& s) {
        return s.progress->current() == Progress::State::Running;
    }));
    if (running >= max_image_streams) return;
    for (Wanted& w : wanted_images(chapter, images, top, height, output_width, cache, max_image_streams - running)) {
        auto bitmap = std::make_shared<compositor::RgbaBitmap>();
        bitmap->width = w.size.width;
        bitmap->height = w.size.height;
        auto progress = std::make_shared<Progress>();
        std::jthread worker;
        try {
            worker = std::jthread([w, bitmap, progress] { decode(w, *bitmap, *progress); });
        } catch (const std::system_error&) {
            return;  // no thread to be had: the renderer decodes the rest itself
        }
        const bool store = compositor::admit_to_cache(cache, *bitmap);
        compositor::SharedBitmap shared = bitmap;
        if (store && w.clip == nullptr) {
            cache.decoded.emplace(w.asset_id, shared);
        } else if (store) {
            cache.clipped.emplace(compositor::ClippedImageKey{w.asset_id, w.clip}, shared);
        }
        streams_.push_back(Stream{shared, std::move(progress), std::move(worker)});
    }
}

ImageStreams::Progress* ImageStreams::progress_of(const compositor::SharedBitmap& source) const {
    if (source == nullptr) return nullptr;
    for (const Stream& stream : streams_) {
        if (!stream.bitmap.owner_before(source) && !source.owner_before(stream.bitmap)) return stream.progress.get();
    }
    return nullptr;
}

bool ImageStreams::wait_for_rows(const model::Chapter& chapter, const compositor::RegionSources& sources) {
    for (std::size_t i = 0; i < sources.by_layer.size() && i < chapter.layers.size(); ++i) {
        Progress* progress = progress_of(sources.by_layer[i]);
        if (progress == nullptr) continue;
        const auto* image = std::get_if<model::Image>(&chapter.layers[i].kind);
        const std::uint32_t rows = image == nullptr ? sources.by_layer[i]->height
                                                    : rows_drawn_from(chapter.layers[i], *image, sources.region,
                                                                      chapter.width, sources.by_layer[i]->height);
        if (!progress->wait_for(rows)) return false;
    }
    return true;
}

bool ImageStreams::settle(const compositor::RegionSources& sources) {
    bool succeeded = true;
    for (const compositor::SharedBitmap& source : sources.by_layer) {
        if (Progress* progress = progress_of(source); progress != nullptr) {
            succeeded = progress->wait_for_end() && succeeded;
        }
    }
    return succeeded;
}

void ImageStreams::drop_failed(compositor::RenderCache& cache) {
    // The failed streams stay listed, so that slices already drawn from their
    // rows still learn of the failure.
    for (Stream& stream : streams_) {
        if (stream.progress->wait_for_end()) continue;
        const auto failed = stream.bitmap.lock();
        if (failed == nullptr) continue;
        const auto drop = [&](auto& map) {
            std::erase_if(map, [&](const auto& entry) {
                if (entry.second != failed) return false;
                cache.cached_bytes -= compositor::cached_size(*entry.second);
                return true;
            });
        };
        drop(cache.decoded);
        drop(cache.clipped);
    }
}

void ImageStreams::prune() {
    std::erase_if(streams_, [](const Stream& s) { return s.progress->current() == Progress::State::Done; });
}

}  // namespace exporter
