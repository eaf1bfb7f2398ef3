/*
 * Pastes the clipboard's image: clipboard_png reads raw RGBA pixels, bounds their size, trims the
 * buffer to exactly width x height x 4 bytes and encodes a PNG, which paste_image hands to
 * add_image_bytes with `place` set.
 */
#include "app/import_images/paste_image.hpp"

#include <utility>

#include "app/app_state.hpp"
#include "app/clipboard/copy_image.hpp"
#include "app/import_images/add_image_bytes.hpp"
#include "compositor/encode_image.hpp"
#include "platform/image_clipboard.hpp"

namespace app::import_images {

namespace {

base::Result<std::vector<std::uint8_t>> clipboard_png(AppState& state) {
    auto image = clipboard::read_clipboard_image(state);
    if (!image) return std::unexpected(std::move(image).error());
    if (image->width > max_paste_side || image->height > max_paste_side ||
        static_cast<std::uint64_t>(image->width) * image->height > max_paste_pixels) {
        return base::fail("Clipboard image is too large.");
    }
    const std::size_t pixel_bytes = static_cast<std::size_t>(image->width) * image->height * 4;
    // A buffer shorter than the sides claim is refused; a longer one is trimmed below.
    if (image->pixels.size() < pixel_bytes) return base::fail("Invalid clipboard image");

    compositor::RgbaBitmap bitmap{image->width, image->height, std::move(image->pixels)};
    // Drops trailing bytes so the encoder gets exactly width x height RGBA pixels.
    bitmap.pixels.resize(pixel_bytes);
    return compositor::encode_png(bitmap);
}

}  // namespace

void paste_image(AppState& state, std::optional<model::Point> point) {
    auto png = clipboard_png(state);
    if (!png) {
        // Only the error's headline is shown, after a hint on how to paste.
        state.error_message = "Copy an image in your other app, then paste here. " + png.error().headline();
        return;
    }
    add_image_bytes(state, std::move(*png), "Pasted image", true, point);
}

}  // namespace app::import_images
