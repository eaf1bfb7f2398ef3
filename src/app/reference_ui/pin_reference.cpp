/*
 * Opens the pinned reference window on an asset, but only when the model gives it a nonzero size
 * and the image store holds bytes for it. The pin gets an owner character only when that character
 * lists the asset among its reference images; otherwise it shows the single image.
 */
#include <algorithm>

#include "app/app_state.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "characters/reference_ids.hpp"

namespace app::reference_ui {

bool asset_has_image(const AppState& state, std::uint64_t asset_id) {
    const auto& assets = state.story.assets;
    const auto asset = std::ranges::find(assets, asset_id, &model::Asset::id);
    const auto bytes = state.image_store.find(asset_id);
    return asset != assets.end() && asset->width > 0 && asset->height > 0 && bytes != state.image_store.end() &&
           bytes->second != nullptr;
}

void pin_reference(AppState& state, std::uint64_t asset_id, std::optional<std::uint64_t> character_id) {
    if (!asset_has_image(state, asset_id)) return;
    std::optional<std::uint64_t> owner;
    if (character_id) {
        const auto& assets = state.story.assets;
        const auto character = std::ranges::find(assets, *character_id, &model::Asset::id);
        if (character != assets.end() && character->kind == model::AssetKind::Character) {
            const std::vector<std::uint64_t> images = characters::reference_asset_ids(*character);
            // The owner stays empty when the id is not found, is not a character, or does not list
            // the asset.
            if (std::ranges::find(images, asset_id) != images.end()) owner = character_id;
        }
    }
    // `at` finds the id, which `asset_has_image` confirmed. Pan, zoom and flip start at their
    // defaults, replacing any earlier pin.
    state.pinned_reference =
        PinnedReference{.owner = owner, .image = state.image_store.at(asset_id), .asset_id = asset_id};
}

}  // namespace app::reference_ui
