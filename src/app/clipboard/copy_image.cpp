/*
 * Moves images between the app and the system clipboard through the app's image_clipboard service.
 * A stored asset is decoded and written unchanged; a layer's cutout is decoded, masked by its
 * polygon, clipped, cropped to its source rect and has its alpha scaled by the layer's opacity, in
 * that order. Decoding and clipboard failures come back as errors, which the copy functions turn
 * into error_message, or a status line on success.
 */
#include "app/clipboard/copy_image.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "app/app_state.hpp"
#include "base/saturating_cast.hpp"
#include "clipping/apply_image_clip.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/polygon_coverage.hpp"

namespace app::clipboard {

namespace {

base::Result<compositor::RgbaBitmap> decode_stored(const ::story_file::ImageStore& images, std::uint64_t asset_id) {
    const auto found = images.find(asset_id);
    // A missing key and an empty stored entry both read as "Image not found".
    if (found == images.end() || !found->second) return base::fail("Image not found");
    return compositor::decode_image(*found->second);
}

base::Result<void> write_clipboard_image(AppState& state, const compositor::RgbaBitmap& bitmap) {
    // Without a clipboard service the bitmap is not touched and an error is returned.
    if (!state.image_clipboard) return std::unexpected(clipboard_error({"No clipboard is available"}));
    if (auto written = state.image_clipboard->write_image(bitmap.width, bitmap.height, bitmap.pixels); !written) {
        return std::unexpected(clipboard_error(written.error()));
    }
    return {};
}

// Normalised crop edges to whole pixels; negative values become 0.
std::uint32_t to_pixel(float value) { return base::saturating_cast<std::uint32_t>(value); }

compositor::RgbaBitmap crop(const compositor::RgbaBitmap& bitmap, const model::SourceRect& rect) {
    const auto w = static_cast<float>(bitmap.width);
    const auto h = static_cast<float>(bitmap.height);
    // The rect is in 0–1 fractions; left and top are floored, right and bottom ceiled, so partly
    // covered pixels are kept. Width 100, x 0.255, width 0.5: left 25, right ceil(75.5) = 76, 51
    // columns.
    const std::uint32_t left = to_pixel(std::floor(rect.x * w));
    const std::uint32_t top = to_pixel(std::floor(rect.y * h));
    const std::uint32_t right = std::min(to_pixel(std::ceil((rect.x + rect.width) * w)), bitmap.width);
    const std::uint32_t bottom = std::min(to_pixel(std::ceil((rect.y + rect.height) * h)), bitmap.height);
    // Clamping the start to the bitmap keeps bitmap.width - x from wrapping below zero.
    const std::uint32_t x = std::min(left, bitmap.width);
    const std::uint32_t y = std::min(top, bitmap.height);
    // An inverted crop keeps nothing rather than wrapping around.
    const std::uint32_t width = std::min(bitmap.width - x, right > left ? right - left : 0u);
    const std::uint32_t height = std::min(bitmap.height - y, bottom > top ? bottom - top : 0u);
    return compositor::copy_rect(bitmap, x, y, width, height);
}

void scale_alpha(compositor::RgbaBitmap& bitmap, float opacity) {
    // Pixels are RGBA, four bytes each, so alpha sits at every fourth byte from offset 3.
    for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4) {
        // Alpha 200 at opacity 0.5 becomes 100; an opacity above 1 saturates at 255 and a negative
        // one gives 0.
        const float alpha = std::clamp(static_cast<float>(bitmap.pixels[i]) * opacity, 0.0f, 255.0f);
        bitmap.pixels[i] = base::saturating_cast<std::uint8_t>(alpha);
    }
}

}  // namespace

base::Error clipboard_error(const platform::ClipboardFailure& failure) { return base::Error(failure.message); }

base::Result<platform::ClipboardImage> read_clipboard_image(AppState& state) {
    if (!state.image_clipboard) return std::unexpected(clipboard_error({"No clipboard is available"}));
    auto image = state.image_clipboard->read_image();
    if (!image) return std::unexpected(clipboard_error(image.error()));
    return std::move(*image);
}

base::Result<compositor::RgbaBitmap> cutout_bitmap(const ::story_file::ImageStore& images, const model::Layer& layer) {
    // A layer that is not an image gets the same error as a missing image.
    const auto* image = std::get_if<model::Image>(&layer.kind);
    if (image == nullptr) return base::fail("Image not found");
    auto decoded = decode_stored(images, image->asset_id);
    if (!decoded) return decoded;
    compositor::RgbaBitmap bitmap = std::move(*decoded);
    // The mask and the clip run on the full decoded image, before the crop narrows it.
    if (!image->mask.empty()) bitmap = compositor::masked_by_polygon(bitmap, image->mask);
    if (image->clip) {
        if (auto clipped = clipping::apply_image_clip(bitmap, *image->clip); !clipped) {
            return std::unexpected(std::move(clipped).error());
        }
    }
    if (image->source_rect) bitmap = crop(bitmap, *image->source_rect);
    // Opacity comes last, so it scales the alpha left by the mask and clip.
    scale_alpha(bitmap, layer.opacity);
    return bitmap;
}

void copy_asset_image(AppState& state, std::uint64_t asset_id) {
    const auto bitmap = decode_stored(state.image_store, asset_id);
    // A decode error and a clipboard error are merged into one result, so either is reported on
    // the same path.
    const auto copied = bitmap ? write_clipboard_image(state, *bitmap) : std::unexpected(bitmap.error());
    if (!copied) {
        // On failure only error_message is set; status keeps its previous text.
        state.error_message = "Could not copy image: " + copied.error().headline();
        return;
    }
    state.status = "Image copied";
}

void copy_cutout(AppState& state, const model::Layer& layer) {
    const auto bitmap = cutout_bitmap(state.image_store, layer);
    const auto copied = bitmap ? write_clipboard_image(state, *bitmap) : std::unexpected(bitmap.error());
    if (!copied) {
        state.error_message = "Could not copy cutout: " + copied.error().message();
        return;
    }
    state.status = "Cutout copied with transparency. Paste it into your image app.";
}

}  // namespace app::clipboard
