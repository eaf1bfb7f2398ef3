/*
 * After a story swap, clears the per-drag tool state and decides which layer stays selected: the
 * current one if the active chapter still holds it, else the layer of a canvas selection that
 * still matches, else none. It uses its own chapter index check and layer lookup.
 */
#include "app/lasso_ui/revalidate_selection.hpp"

#include <algorithm>
#include <variant>

#include "app/app_state.hpp"

namespace app::lasso_ui {

namespace {

const model::Layer* find_layer(const model::Chapter& chapter, std::uint64_t id) {
    const auto found = std::ranges::find(chapter.layers, id, &model::Layer::id);
    return found == chapter.layers.end() ? nullptr : &*found;
}

// The selection applies again only to the very bytes it was made on, shown by
// the same Image layer of the active chapter in the same story.
bool selection_applies(const AppState& state, const model::Chapter& chapter, const CanvasSelection& selection) {
    // Unlike current_selection, there is no selected-layer check here, because this test is what
    // picks the layer to select.
    if (selection.story_generation != state.story_generation || selection.chapter_id != chapter.id) return false;
    const auto stored = state.image_store.find(selection.asset_id);
    if (stored == state.image_store.end() || stored->second != selection.image_bytes) return false;
    const model::Layer* layer = find_layer(chapter, selection.layer_id);
    if (layer == nullptr) return false;
    const auto* image = std::get_if<model::Image>(&layer->kind);
    return image != nullptr && image->asset_id == selection.asset_id;
}

}  // namespace

void revalidate_selection(AppState& state) {
    state.tool_points.clear();
    // Forgetting lasso_edge_layer makes follow_edge_layer treat the next layer as new and copy its
    // whole clip edge.
    state.lasso_edge_layer.reset();

    const model::Chapter* chapter =
        state.active_chapter < state.story.chapters.size() ? &state.story.chapters[state.active_chapter] : nullptr;
    if (state.selected_layer && chapter != nullptr && find_layer(*chapter, *state.selected_layer) != nullptr) return;

    state.selected_layer.reset();
    if (chapter != nullptr && state.canvas_selection && selection_applies(state, *chapter, *state.canvas_selection)) {
        state.selected_layer = state.canvas_selection->layer_id;
    }
}

}  // namespace app::lasso_ui
