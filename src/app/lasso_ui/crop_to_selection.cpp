/*
 * Turns the current pixel selection into a clip on its layer: the mask and layer id are copied out
 * of the selection, the active layer is found and must be unlocked, an undo step is recorded, and
 * an image layer then has its mask cleared and its clip set from the selection mask and
 * state.lasso_edge.
 */
#include "app/lasso_ui/crop_to_selection.hpp"

#include <memory>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"
#include "app/lasso_ui/current_selection.hpp"

namespace app::lasso_ui {

void crop_to_selection(AppState& state) {
    const CanvasSelection* selection = current_selection(state);
    if (selection == nullptr) return;
    // The mask and layer id are copied because `selection` points into state, which
    // record_undo_step may reach.
    const std::shared_ptr<const model::SelectionMask> mask = selection->mask;
    const std::uint64_t layer_id = selection->layer_id;
    model::Layer* layer = canvas::find_active_layer(state, layer_id);
    if (layer == nullptr || layer->locked) return;

    history::record_undo_step(state);
    // The layer is looked up again after the undo step instead of reusing the earlier pointer.
    layer = canvas::find_active_layer(state, layer_id);
    // Only an image layer is changed; the undo step and edit mark happen either way.
    if (auto* image = std::get_if<model::Image>(&layer->kind)) {
        image->mask.clear();
        image->clip = std::make_shared<const model::ImageClip>(model::ImageClip{mask, state.lasso_edge});
    }
    canvas::mark_edited(state);
    state.status = "Crop applied";
}

}  // namespace app::lasso_ui
