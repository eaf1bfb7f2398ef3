/*
 * Keeps a pin in step with the story: builds the list of image ids the window can step through,
 * checks each frame whether the pin must close, and moves the pin to another image.
 * settle_pinned_reference takes the list that reference_image_list built and calls
 * show_reference_image when the pinned id has left it. The pin's weak image handle is compared
 * with the image store's entry, so replaced bytes close the pin.
 */
#include "app/reference_ui/reference_images.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/reference_ui/fit_reference_view.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "characters/reference_ids.hpp"

namespace app::reference_ui {

std::vector<std::uint64_t> reference_image_list(const AppState& state, const PinnedReference& pin) {
    std::vector<std::uint64_t> images;
    if (!pin.owner) {
        if (asset_has_image(state, pin.asset_id)) images.push_back(pin.asset_id);
        return images;
    }
    const auto& assets = state.story.assets;
    const auto owner = std::ranges::find(assets, *pin.owner, &model::Asset::id);
    // A missing or non-character owner yields an empty list, which settle_pinned_reference turns
    // into a close.
    if (owner == assets.end() || owner->kind != model::AssetKind::Character) return images;
    for (const std::uint64_t id : characters::reference_asset_ids(*owner)) {
        if (asset_has_image(state, id)) images.push_back(id);
    }
    return images;
}

bool settle_pinned_reference(const AppState& state, PinnedReference& pin, const std::vector<std::uint64_t>& images) {
    if (images.empty()) return false;
    const auto stored = state.image_store.find(pin.asset_id);
    // Compared against the pinned id before any switch: a missing entry, a null entry or different
    // bytes under the same id all close the pin.
    if (stored == state.image_store.end() || !stored->second || stored->second != pin.image.lock()) return false;
    if (std::ranges::find(images, pin.asset_id) == images.end()) show_reference_image(state, pin, images.front());
    return true;
}

void show_reference_image(const AppState& state, PinnedReference& pin, std::uint64_t asset_id) {
    const auto stored = state.image_store.find(asset_id);
    pin.asset_id = asset_id;
    // Cleared first, so an id the store lacks leaves no stale bytes behind.
    pin.image.reset();
    if (stored != state.image_store.end()) pin.image = stored->second;
    reset_reference_view(pin);
}

}  // namespace app::reference_ui
