/*
 * Draws the menu of actions on the current pixel selection: all items are drawn first, then at
 * most one chosen action runs, deselect, crop, separate or copy to a new layer, or a content-aware
 * fill started as a healing job.
 */
#include "app/lasso_ui/selection_actions_menu.hpp"

#include <imgui.h>

#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/healing_ui/start_healing_job.hpp"
#include "app/lasso_ui/crop_to_selection.hpp"
#include "app/lasso_ui/current_selection.hpp"
#include "app/lasso_ui/deselect.hpp"
#include "app/lasso_ui/selection_to_layer.hpp"

namespace app::lasso_ui {

namespace {

// A content-aware fill of the selection, its mask stretched over the whole
// image as the layer places it on the chapter.
void fill_selection(AppState& state, platform::GuiContext& gui, const CanvasSelection& selection) {
    const model::Layer* layer = canvas::find_active_layer(state, selection.layer_id);
    if (layer == nullptr) return;
    const auto* image = std::get_if<model::Image>(&layer->kind);
    const model::SourceRect crop = image && image->source_rect ? *image->source_rect : model::SourceRect{};
    // Grows the layer rectangle back to the whole image as reset_clip does: crop x 0.25, width 0.5
    // on a 100-wide layer at x 40 gives placement x -10, width 200.
    const geometry::Rect placement{layer->x - crop.x / crop.width * layer->width,
                                   layer->y - crop.y / crop.height * layer->height, layer->width / crop.width,
                                   layer->height / crop.height};
    healing_ui::start_healing_job(state, gui, healing_ui::FillSelection{selection.mask, placement});
}

}  // namespace

void selection_actions_menu(AppState& state, platform::GuiContext& gui, motion::MotionContext& motion) {
    const CanvasSelection* selection = current_selection(state);
    if (selection == nullptr) return;
    const bool deselect_clicked = context_ui::menu_item(motion, "Deselect").clicked;
    // The tooltip belongs to "Deselect" because IsItemHovered reads the item drawn last.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ctrl+D");
    const bool crop = context_ui::menu_item(motion, "Crop selection").clicked;
    const bool separate = context_ui::menu_item(motion, "Separate to layer").clicked;
    const bool copy = context_ui::menu_item(motion, "Copy to layer").clicked;
    // Disabled while a background job exists.
    const bool fill = context_ui::menu_item(motion, "Content-aware fill", !state.background_job).clicked;

    // Checked in order, so only the first clicked action runs; separate and copy share one call,
    // with copy as its flag.
    if (deselect_clicked)
        deselect(state);
    else if (crop)
        crop_to_selection(state);
    else if (separate || copy)
        selection_to_layer(state, copy);
    else if (fill)
        fill_selection(state, gui, *selection);
}

}  // namespace app::lasso_ui
