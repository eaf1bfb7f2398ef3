#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"
#include "platform/image_clipboard.hpp"
#include "story_file/image_store.hpp"

namespace app {
struct AppState;
}

namespace app::clipboard {

// The program's error for a failure of the clipboard service, in its own words.
[[nodiscard]] base::Error clipboard_error(const platform::ClipboardFailure& failure);

// The image on the clipboard, as the service reads it.
[[nodiscard]] base::Result<platform::ClipboardImage> read_clipboard_image(AppState& state);

// The pixels an image layer shows of its source image: lasso, clip and crop
// applied, alpha scaled by the layer's opacity, at the source's own scale.
[[nodiscard]] base::Result<compositor::RgbaBitmap> cutout_bitmap(const ::story_file::ImageStore& images,
                                                                 const model::Layer& layer);

// Puts the asset's decoded image on the clipboard.
void copy_asset_image(AppState& state, std::uint64_t asset_id);

// Puts an image layer's cut-out, with its transparency, on the clipboard.
void copy_cutout(AppState& state, const model::Layer& layer);

}  // namespace app::clipboard
