/*
 * Resolves the app's selected asset to a character id and changes that selection, emptying the
 * character scene only when the character actually changes.
 */
#include "app/characters_ui/selected_character.hpp"

#include <algorithm>

#include "app/app_state.hpp"

namespace app::characters_ui {

std::optional<std::uint64_t> selected_character(const AppState& state) {
    // No selection, an id no longer among the assets, or a non-character asset all give nullopt.
    if (!state.selected_asset) return std::nullopt;
    const auto& assets = state.story.assets;
    const auto found = std::ranges::find(assets, *state.selected_asset, &model::Asset::id);
    if (found == assets.end() || found->kind != model::AssetKind::Character) return std::nullopt;
    return found->id;
}

void select_character(AppState& state, std::uint64_t id) {
    // Compared before the selection is overwritten; selecting the same character again keeps the
    // scene text.
    if (selected_character(state) != id) state.character_scene.clear();
    state.selected_asset = id;
    state.selected_layer.reset();
}

}  // namespace app::characters_ui
