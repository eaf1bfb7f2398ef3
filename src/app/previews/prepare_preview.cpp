/*
 * Turns each kind of preview work into premultiplied RGBA pixels. Images are decoded, optionally
 * cut to a rectangle or a layer's clip, then premultiplied and shrunk. Text is rendered and
 * premultiplied. prepare_preview picks the prepare overload that matches the alternative the work
 * variant holds, and failures come back as Result errors.
 */
#include "app/previews/prepare_preview.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/gfx/premultiply_alpha.hpp"
#include "clipping/apply_image_clip.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/polygon_coverage.hpp"
#include "compositor/resize_image.hpp"
#include "compositor/text_preview.hpp"

namespace app::previews {

namespace {

using compositor::RgbaBitmap;

base::Result<RgbaBitmap> decode(const ::story_file::ImageBytes& bytes) {
    // Null bytes end here as an error instead of being dereferenced.
    if (!bytes) return base::fail("Image has no bytes");
    return compositor::decode_image(*bytes);
}

// Premultiplying before shrinking keeps the colour of fully transparent
// pixels out of the visible ones.
RgbaBitmap finish(RgbaBitmap bitmap, std::uint32_t max_edge) {
    image_helpers::premultiply_alpha(bitmap);
    return fit_within(std::move(bitmap), max_edge);
}

RgbaBitmap cut(const RgbaBitmap& image, const SourceRect& region) {
    return compositor::copy_rect(image, region.x, region.y, region.width, region.height);
}

base::Result<RgbaBitmap> prepare(const ImageWork& work) {
    auto image = decode(work.bytes);
    if (!image) return image;
    RgbaBitmap preview = finish(std::move(*image), work.max_edge);
    // The lasso is applied to the already shrunk preview; this works because its points are
    // normalised to the image rather than given in pixels.
    compositor::mask_by_polygon(preview, work.clip_polygon, true);
    return preview;
}

base::Result<RgbaBitmap> prepare(const DetailWork& work) {
    auto image = decode(work.bytes);
    if (!image) return image;
    // The rectangle is in source pixels, so it is checked against the decoded size before
    // copy_rect reads from it.
    if (!region_inside(work.source, image->width, image->height)) {
        return base::fail("Image detail lies outside its source");
    }
    return finish(cut(*image, work.source), work.max_edge);
}

base::Result<RgbaBitmap> prepare(const ClippedDetailWork& work) {
    auto image = decode(work.bytes);
    if (!image) return image;
    if (!work.clip) return base::fail("Image clip is missing");
    // Only the clip's error is used; the clipped pixels are read from `image` afterwards, so the
    // source rectangle below is checked against the image as the clip left it.
    if (auto clipped = clipping::apply_image_clip(*image, *work.clip); !clipped) {
        return std::unexpected(std::move(clipped.error()));
    }
    if (!work.source) return finish(std::move(*image), work.max_edge);
    if (!region_inside(*work.source, image->width, image->height)) {
        return base::fail("Invalid clipped detail region");
    }
    return finish(cut(*image, *work.source), work.max_edge);
}

base::Result<RgbaBitmap> prepare(const TextWork& work) {
    // The renderer already keeps each side at 2048 or less.
    auto text = compositor::render_text_preview(work.layer, work.scale);
    if (text) image_helpers::premultiply_alpha(*text);
    return text;
}

}  // namespace

RgbaBitmap fit_within(RgbaBitmap bitmap, std::uint32_t max_edge) {
    // For example, a max_edge of 0 becomes 1 and 5000 becomes 2048.
    const std::uint32_t edge = std::clamp<std::uint32_t>(max_edge, 1, max_preview_edge);
    const std::uint32_t larger = std::max(bitmap.width, bitmap.height);
    if (larger <= edge) return bitmap;
    // For example, 4000x1000 with edge 1000 gives s = 0.25 and 1000x250. A 4000x2 image would give
    // a height of 0, which side raises to 1.
    const float s = static_cast<float>(edge) / static_cast<float>(larger);
    const auto side = [s](std::uint32_t length) {
        return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(static_cast<float>(length) * s));
    };
    return compositor::resize_triangle_premultiplied(bitmap, side(bitmap.width), side(bitmap.height));
}

bool region_inside(const SourceRect& region, std::uint32_t image_width, std::uint32_t image_height) {
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    // The sums are taken in 64 bits so x + width cannot wrap. x = 4294967295 with width 2 gives
    // 4294967297, which is above the limit and is rejected.
    const std::uint64_t right = std::uint64_t{region.x} + region.width;
    const std::uint64_t bottom = std::uint64_t{region.y} + region.height;
    return region.width != 0 && region.height != 0 && right <= limit && bottom <= limit && right <= image_width &&
           bottom <= image_height;
}

base::Result<RgbaBitmap> prepare_preview(const PreviewWork& work) {
    return std::visit([](const auto& kind) { return prepare(kind); }, work);
}

}  // namespace app::previews
