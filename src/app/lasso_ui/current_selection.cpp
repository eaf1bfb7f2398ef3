/*
 * Decides whether the stored pixel selection still applies by checking it, cheapest first, against
 * the story generation, the image store's bytes for its asset, the selected layer, the active
 * chapter and that layer's Image kind; any mismatch yields null.
 */
#include "app/lasso_ui/current_selection.hpp"

#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"

namespace app::lasso_ui {

const CanvasSelection* current_selection(const AppState& state) {
    if (!state.canvas_selection) return nullptr;
    const CanvasSelection& selection = *state.canvas_selection;
    if (selection.story_generation != state.story_generation) return nullptr;
    const auto stored = state.image_store.find(selection.asset_id);
    // A selection whose asset's stored bytes no longer equal the bytes it was made on is dropped,
    // even though the asset id is unchanged.
    if (stored == state.image_store.end() || stored->second != selection.image_bytes) return nullptr;
    if (state.selected_layer != selection.layer_id) return nullptr;
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr || chapter->id != selection.chapter_id) return nullptr;
    const model::Layer* layer = canvas::find_layer(*chapter, selection.layer_id);
    if (layer == nullptr) return nullptr;
    const auto* image = std::get_if<model::Image>(&layer->kind);
    return image != nullptr && image->asset_id == selection.asset_id ? &selection : nullptr;
}

}  // namespace app::lasso_ui
