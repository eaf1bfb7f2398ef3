/*
 * Turns a finished background image reply into a new image asset and a layer in the chapter it was
 * made for. The reply is checked first against the story and edit generations it carried from job
 * start, then against the chapter still existing and the shared image limits. Only after that is
 * an undo step recorded, two ids allocated, the asset and its PNG bytes stored and the layer
 * inserted. The new layer becomes the selection, any pixel selection is cleared and the story is
 * marked edited.
 */
#include "app/healing_ui/apply_image_ready.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"
#include "app/import_images/image_budget.hpp"
#include "app/lasso_ui/deselect.hpp"
#include "model/ids.hpp"

namespace app::healing_ui {

namespace {

// The layer covers reply.rect in chapter pixels; its image kind names only the asset, with an
// empty mask, no clip and no source rect.
model::Layer result_layer(std::uint64_t id, std::uint64_t asset_id, const ImageReady& reply) {
    model::Layer layer;
    layer.id = id;
    layer.name = reply.name;
    layer.opacity = reply.opacity;
    layer.x = reply.rect.x;
    layer.y = reply.rect.y;
    layer.width = reply.rect.width;
    layer.height = reply.rect.height;
    layer.kind = model::Image{asset_id, {}, nullptr, std::nullopt};
    return layer;
}

}  // namespace

void apply_image_ready(AppState& state, platform::GuiContext&, story_file::ImageReady reply) {
    // An undo or redo since the job started bumps edit_generation, so the image may no longer fit
    // the artwork it was made from.
    if (reply.story_generation != state.story_generation || reply.edit_generation != state.edit_generation) {
        state.status = "Fill discarded because the artwork changed";
        return;
    }
    auto& chapters = state.story.chapters;
    const auto chapter_at = std::ranges::find(chapters, reply.chapter_id, &model::Chapter::id);
    // A chapter deleted meanwhile, or a reply without bytes, is dropped without any message.
    if (chapter_at == chapters.end() || !reply.png) return;
    if (state.story.assets.size() >= import_images::max_story_assets) {
        state.error_message = "This story has reached its image limit";
        return;
    }
    // The same budget as imported images, or the next save would be refused.
    if (auto fits = import_images::check_image_budget(state, reply.png->size()); !fits) {
        state.error_message = fits.error().message();
        return;
    }

    history::record_undo_step(state);
    const std::uint64_t first_free = state.story.next_id;
    const auto asset_id = model::allocate_id(state.story);
    // The layer id is allocated only when the asset id was; otherwise layer_id carries the asset's
    // error, so one check covers both.
    const auto layer_id = asset_id ? model::allocate_id(state.story) : asset_id;
    if (!layer_id) {
        // Rolling next_id back undoes a first allocation that succeeded, so a failure leaves no
        // gap in the ids.
        state.story.next_id = first_free;
        state.error_message = layer_id.error().message();
        return;
    }
    model::Asset asset;
    asset.id = *asset_id;
    asset.name = reply.name;
    asset.kind = model::AssetKind::Image;
    asset.width = reply.width;
    asset.height = reply.height;
    state.story.assets.push_back(std::move(asset));
    state.image_store[*asset_id] = reply.png;

    auto& layers = chapter_at->layers;
    // With no source layer, or one no longer found, source is end() and the layer is appended,
    // landing on top.
    const auto source =
        reply.source_layer ? std::ranges::find(layers, *reply.source_layer, &model::Layer::id) : layers.end();
    // Inserted at the source's index, the smear lies directly below it.
    layers.insert(source, result_layer(*layer_id, *asset_id, reply));

    state.selected_layer = *layer_id;
    state.selected_asset.reset();
    lasso_ui::clear_pixel_selection(state);
    canvas::mark_edited(state);
    state.status = fmt::format("{} added", reply.name);
}

}  // namespace app::healing_ui
