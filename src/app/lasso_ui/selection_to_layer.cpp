/*
 * Moves or copies the current selection onto a new image layer that shows the same asset cropped
 * to the selection's visible bounds. remaining_clip gives the base layer its new clip by
 * subtracting the selection from its existing clip mask, or from a mask rasterised from its lasso
 * polygon when it has none. selection_to_layer checks the selection, layer and bounds first,
 * builds the base clip before a layer id is taken, then inserts the new layer directly above the
 * base.
 */
#include "app/lasso_ui/selection_to_layer.hpp"

#include <algorithm>
#include <memory>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/lasso_ui/current_selection.hpp"
#include "clipping/combine_masks.hpp"
#include "clipping/mask_bounds.hpp"
#include "clipping/polygon_mask.hpp"
#include "model/ids.hpp"

namespace app::lasso_ui {

namespace {

// The base layer's clip once the selected pixels left it.
base::Result<std::shared_ptr<const model::ImageClip>> remaining_clip(const model::Image& image,
                                                                     const model::SelectionMask& selected) {
    // An existing clip mask is copied; otherwise the layer's polygon is rasterised at the
    // selection's width and height, so both masks of the subtraction share one grid.
    auto remaining = image.clip && image.clip->selection
                         ? base::Result<model::SelectionMask>(*image.clip->selection)
                         : clipping::polygon_mask(selected.width, selected.height, image.mask);
    if (!remaining) return std::unexpected(remaining.error());
    if (auto removed = clipping::combine_masks(*remaining, selected, clipping::MaskCombine::Subtract); !removed) {
        return std::unexpected(removed.error());
    }
    // The base keeps its own edge settings, and a layer without a clip gets default ones.
    return std::make_shared<const model::ImageClip>(
        model::ImageClip{std::make_shared<const model::SelectionMask>(std::move(*remaining)),
                         image.clip ? image.clip->edge : model::EdgeSettings{}});
}

}  // namespace

void selection_to_layer(AppState& state, bool copy) {
    const CanvasSelection* selection = current_selection(state);
    if (selection == nullptr) return;
    const std::shared_ptr<const model::SelectionMask> mask = selection->mask;
    const model::Layer* found = canvas::find_active_layer(state, selection->layer_id);
    // Locked layers, non-image layers and a missing mask leave the state untouched.
    if (found == nullptr || found->locked || !std::holds_alternative<model::Image>(found->kind) || !mask) return;
    const auto bounds = clipping::clip_visible_bounds(*mask, state.lasso_edge);
    // When the mask with the current lasso edge has no visible bounds, no layer is made.
    if (!bounds) return;

    // A copy: the new layer starts from it, and its fields are still read after the chapter is
    // edited below.
    const model::Layer base = *found;
    const auto& base_image = std::get<model::Image>(base.kind);
    std::shared_ptr<const model::ImageClip> base_clip;
    // Built before begin_adding, so a failure only sets error_message and returns before any layer
    // is begun.
    if (!copy) {
        auto remaining = remaining_clip(base_image, *mask);
        if (!remaining) {
            state.error_message = remaining.error().message();
            return;
        }
        base_clip = std::move(*remaining);
    }
    const auto id = canvas::begin_adding(state);
    if (!id) return;

    const auto w = static_cast<float>(mask->width);
    const auto h = static_cast<float>(mask->height);
    const model::SourceRect crop = base_image.source_rect.value_or(model::SourceRect{});
    // The bounds as fractions of the mask: bounds x 100 in a 1000-wide mask gives 0.1.
    const model::SourceRect shown{static_cast<float>(bounds->x) / w, static_cast<float>(bounds->y) / h,
                                  static_cast<float>(bounds->width) / w, static_cast<float>(bounds->height) / h};
    model::Layer layer = base;
    layer.id = *id;
    layer.name = base.name + " detail";
    // Maps the shown rect into chapter space through the base's crop: crop x 0 and width 0.5, base
    // at x 50 and 400 wide, shown.x 0.1 gives 0.1 / 0.5 * 400 + 50 = 130.
    layer.x = (shown.x - crop.x) / crop.width * base.width + base.x;
    layer.y = (shown.y - crop.y) / crop.height * base.height + base.y;
    layer.width = shown.width / crop.width * base.width;
    layer.height = shown.height / crop.height * base.height;
    // Same asset, an empty polygon, the selection mask with the current lasso edge as clip, and
    // the shown rect as its source rect.
    layer.kind = model::Image{base_image.asset_id,
                              {},
                              std::make_shared<const model::ImageClip>(model::ImageClip{mask, state.lasso_edge}),
                              shown};

    model::Chapter& chapter = *canvas::active_chapter(state);
    const auto at = std::ranges::find(chapter.layers, base.id, &model::Layer::id);
    if (!copy) {
        auto& image = std::get<model::Image>(at->kind);
        image.clip = std::move(base_clip);
        // The base's shape now lives in its clip mask, so its polygon is cleared.
        image.mask.clear();
    }
    // One past the base's index, so the new layer sits directly above it.
    canvas::add_selected_layer(state, std::move(layer), static_cast<std::size_t>(at - chapter.layers.begin()) + 1);
    state.active_tool = canvas::CanvasTool::Move;
    state.status = "Selection separated; original image reused";
}

}  // namespace app::lasso_ui
