/*
 * Loads an image file for an asset. read_asset_image reads the bytes whole, decodes them to learn
 * the size and checks them against the story's image budget. add_asset_image asks for the file
 * with a dialog, then hands the checked bytes and size to refile_asset for the asset's index. It
 * turns any failure into the app's error message.
 */
#include "app/panels/asset_image_import.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/import_images/image_budget.hpp"
#include "app/import_images/read_image_file.hpp"
#include "app/panels/refile_asset.hpp"
#include "compositor/decode_image.hpp"
#include "platform/file_dialogs.hpp"

namespace app::panels {

base::Result<CheckedImage> read_asset_image(const AppState& state, const std::filesystem::path& path) {
    auto bytes = import_images::read_image_file(path, "Image is too large");
    if (!bytes) return std::unexpected(std::move(bytes).error());
    CheckedImage image;
    image.bytes = std::move(*bytes);

    // Decoding comes before the budget check, so a file that is not a readable image reports the
    // decoder's error even when it is also over budget.
    const auto decoded = compositor::decode_image(image.bytes);
    if (!decoded) return std::unexpected(decoded.error());
    if (auto fits = import_images::check_image_budget(state, image.bytes.size()); !fits) {
        return std::unexpected(std::move(fits).error());
    }
    image.width = decoded->width;
    image.height = decoded->height;
    return image;
}

void add_asset_image(AppState& state, std::uint64_t asset_id) {
    if (!state.file_dialogs) return;
    const auto path = state.file_dialogs->open_file(
        platform::OpenDialog{.title = {}, .filters = {{"Images", {"png", "jpg", "jpeg", "webp"}}}});
    // Cancelling the dialog returns here without touching the error message.
    if (!path) return;
    auto image = read_asset_image(state, *path);
    const auto& assets = state.story.assets;
    const auto found = std::ranges::find(assets, asset_id, &model::Asset::id);
    // If the asset is no longer in the story when the dialog closes, found is at the end: nothing
    // is filed and, for a valid image, no error is shown.
    if (image && found != assets.end()) {
        const auto index = static_cast<std::size_t>(found - assets.begin());
        auto filed = refile_asset(state, index, std::move(image->bytes), image->width, image->height);
        if (filed) return;
        // A failed refile replaces the image result, so the single message below reports it the
        // same way as a read failure.
        image = std::unexpected(std::move(filed).error());
    }
    if (!image) state.error_message = "Could not add reference: " + image.error().message();
}

}  // namespace app::panels
