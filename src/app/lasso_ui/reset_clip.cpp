/*
 * Clears a layer's lasso mask, clip and crop as one undo step, first checking through a read-only
 * lookup so that no step is recorded when there is nothing to reset.
 */
#include "app/lasso_ui/reset_clip.hpp"

#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"

namespace app::lasso_ui {

void reset_clip(AppState& state, std::uint64_t layer_id) {
    const model::Layer* found = canvas::find_active_layer(state, layer_id);
    if (found == nullptr || found->locked) return;
    const auto* shown = std::get_if<model::Image>(&found->kind);
    if (shown == nullptr || (shown->mask.empty() && !shown->clip && !shown->source_rect)) return;

    history::record_undo_step(state);
    model::Layer& layer = *canvas::find_active_layer(state, layer_id);
    auto& image = std::get<model::Image>(layer.kind);
    if (image.source_rect) {
        const model::SourceRect crop = *image.source_rect;
        // The crop is in fractions of the image: crop x 0.25, width 0.5 on a 100-wide layer at x
        // 40 gives x = 40 - 0.25 / 0.5 * 100 = -10 and width 200.
        layer.x -= crop.x / crop.width * layer.width;
        layer.y -= crop.y / crop.height * layer.height;
        layer.width /= crop.width;
        layer.height /= crop.height;
    }
    image.mask.clear();
    image.clip.reset();
    image.source_rect.reset();
    canvas::mark_edited(state);
}

}  // namespace app::lasso_ui
