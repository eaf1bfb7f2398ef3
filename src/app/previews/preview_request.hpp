#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/previews/preview_key.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/image_clip.hpp"
#include "model/layer.hpp"
#include "platform/repaint_scheduler.hpp"
#include "story_file/image_store.hpp"

namespace app::previews {

// A whole image shrunk to `max_edge`, cut to the lasso polygon when it has points.
struct ImageWork {
    std::vector<model::Point> clip_polygon;  // normalised to the image
    ::story_file::ImageBytes bytes;
    std::uint32_t max_edge = 0;
};

// A rectangle of an image shrunk to `max_edge`.
struct DetailWork {
    ::story_file::ImageBytes bytes;
    SourceRect source;  // image pixels
    std::uint32_t max_edge = 0;
};

// An image cut out by a layer's clip, whole or a rectangle of it, shrunk to `max_edge`.
struct ClippedDetailWork {
    ::story_file::ImageBytes bytes;
    std::shared_ptr<const model::ImageClip> clip;
    std::optional<SourceRect> source;  // pixels of the clipped image; none: all of it
    std::uint32_t max_edge = 0;
};

// A text layer lettered at `scale` preview pixels per chapter pixel.
struct TextWork {
    model::Layer layer;
    float scale = 0.0f;
};

using PreviewWork = std::variant<ImageWork, DetailWork, ClippedDetailWork, TextWork>;

// One preview asked of the worker, with the key its answer is stored under
// and the scheduler through which the worker asks for a frame.
struct PreviewRequest {
    PreviewKey key;
    PreviewWork work;
    std::shared_ptr<platform::RepaintScheduler> repaint;
};

// The worker's answer: premultiplied RGBA pixels or the failure's whole
// message, and the request's image bytes (none for text), which the cache
// entry keeps alive.
struct PreviewReply {
    PreviewKey key;
    std::expected<compositor::RgbaBitmap, std::string> outcome{};
    ::story_file::ImageBytes bytes{};
};

// The image bytes a request works on; none for text.
[[nodiscard]] ::story_file::ImageBytes work_bytes(const PreviewWork& work);

}  // namespace app::previews
