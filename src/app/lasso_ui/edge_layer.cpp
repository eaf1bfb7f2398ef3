/*
 * Keeps the selection tools' edge settings in step with the selected image layer's clip:
 * follow_edge_layer copies the clip's edge into lasso_edge before the options are drawn, and
 * write_edge_back stores an edited lasso_edge into the clip afterwards. lasso_edge_layer records
 * whose edge was copied, and lasso_edge_step_open decides whether an undo step still has to be
 * recorded.
 */
#include "app/lasso_ui/edge_layer.hpp"

#include <memory>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"

namespace app::lasso_ui {

namespace {

const model::ImageClip* clip_of(const model::Layer& layer) {
    const auto* image = std::get_if<model::Image>(&layer.kind);
    return image != nullptr ? image->clip.get() : nullptr;
}

}  // namespace

std::optional<model::Layer> edge_layer(const AppState& state) {
    const model::Layer* layer = canvas::find_active_layer(state, state.selected_layer);
    if (layer == nullptr || layer->locked || !std::holds_alternative<model::Image>(layer->kind)) return std::nullopt;
    return *layer;
}

void follow_edge_layer(AppState& state, const std::optional<model::Layer>& layer) {
    const std::optional<std::uint64_t> id = layer ? std::optional(layer->id) : std::nullopt;
    const model::ImageClip* clip = layer ? clip_of(*layer) : nullptr;
    // Same layer as before: only backing is refreshed, so edits to the other fields that are not
    // yet written back survive.
    if (state.lasso_edge_layer == id) {
        if (clip != nullptr) state.lasso_edge.backing = clip->edge.backing;
        return;
    }
    state.lasso_edge_layer = id;
    if (clip != nullptr) state.lasso_edge = clip->edge;
}

void write_edge_back(AppState& state, const std::optional<model::Layer>& layer, bool pointer_held) {
    if (pointer_held) return;
    const model::ImageClip* clip = layer ? clip_of(*layer) : nullptr;
    if (clip != nullptr && clip->edge != state.lasso_edge) {
        if (!state.lasso_edge_step_open) {
            history::record_undo_step(state);
            state.lasso_edge_step_open = true;
        }
        if (model::Layer* stored = canvas::find_active_layer(state, layer->id)) {
            if (auto* image = std::get_if<model::Image>(&stored->kind)) {
                // The clip is replaced by a new shared object holding the same selection and the
                // new edge, not changed in place, since it is held as a pointer to const.
                image->clip = std::make_shared<const model::ImageClip>(
                    model::ImageClip{clip->selection, state.lasso_edge});
            }
        }
        canvas::mark_edited(state);
    }
    state.lasso_edge_step_open = false;
}

}  // namespace app::lasso_ui
