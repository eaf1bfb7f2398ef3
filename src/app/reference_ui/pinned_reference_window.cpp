#include "app/reference_ui/pinned_reference_window.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/reference_ids.hpp"

namespace app::reference_ui {

namespace {

const model::Asset* find_asset(const AppState& state, std::uint64_t asset_id) {
    const auto& assets = state.story.assets;
    const auto found = std::ranges::find(assets, asset_id, &model::Asset::id);
    return found == assets.end() ? nullptr : &*found;
}

}  // namespace

bool asset_has_image(const AppState& state, std::uint64_t asset_id) {
    const model::Asset* asset = find_asset(state, asset_id);
    const auto bytes = state.image_store.find(asset_id);
    return asset != nullptr && asset->width > 0 && asset->height > 0 && bytes != state.image_store.end() &&
           bytes->second != nullptr;
}

void pin_reference(AppState& state, std::uint64_t asset_id, std::optional<std::uint64_t> character_id) {
    if (!asset_has_image(state, asset_id)) return;
    std::optional<std::uint64_t> owner;
    if (character_id) {
        if (const model::Asset* character = find_asset(state, *character_id)) {
            const std::vector<std::uint64_t> ids = characters::reference_asset_ids(*character);
            if (std::ranges::find(ids, asset_id) != ids.end()) owner = character_id;
        }
    }
    state.pinned_reference = PinnedReference{.owner_character = owner,
                                             .image = state.image_store.at(asset_id),
                                             .asset_id = asset_id};
}

void pinned_reference_window(const std::vector<std::uint64_t>&, PinnedReference& pin, AppState& state, bool&, ImVec2,
                             std::optional<std::uint64_t>&) {
    if (const model::Asset* asset = find_asset(state, pin.asset_id)) ui::label(asset->name);
}

void pinned_reference_context_menu(const motion::Response& window, AppState& state, const context_ui::MenuPaint& paint,
                                   bool& close) {
    context_ui::context_menu(state, paint, window, [&] {
        if (!state.pinned_reference) return;
        PinnedReference& pin = *state.pinned_reference;
        if (context_ui::menu_item(paint.motion, "Fit image").clicked) {
            pin.zoom = 1.0f;
            pin.pan_x = 0.0f;
            pin.pan_y = 0.0f;
        }
        if (context_ui::menu_item(paint.motion, "Flip horizontal").clicked) pin.flipped = !pin.flipped;
        if (context_ui::menu_item(paint.motion, "Close reference").clicked) close = true;
    });
}

}  // namespace app::reference_ui
