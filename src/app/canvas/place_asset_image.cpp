/*
 * Places an asset's image on the active chapter as a new Image layer, sized to the page and with
 * its corner kept on it. The layer is selected and the Move tool is made active. It returns
 * without change when the asset is unknown, the active chapter index is out of range, or the image
 * store lacks the image.
 */
#include "app/canvas/place_asset_image.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "model/ids.hpp"

namespace app {

namespace {

constexpr float widest_share_of_chapter = 0.8f;
constexpr float below_view_top = 100.0f;

}  // namespace

void place_asset_image(AppState& state, std::uint64_t asset_id, std::optional<model::Point> point) {
    const auto asset = std::ranges::find(state.story.assets, asset_id, &model::Asset::id);
    if (asset == state.story.assets.end() || state.active_chapter >= state.story.chapters.size()) return;
    if (!state.image_store.contains(asset_id)) {
        state.status = "Add a reference image to this sheet first.";
        return;
    }
    const auto chapter_width = static_cast<float>(state.story.chapters[state.active_chapter].width);
    const auto chapter_height = static_cast<float>(state.story.chapters[state.active_chapter].height);

    model::Layer layer;
    layer.name = asset->name;
    // The width is at most 80% of the chapter width and never wider than the asset, and the height
    // keeps the asset's aspect. For example, a 1000-wide chapter and a 2000 x 1000 asset give 800
    // x 400.
    layer.width = std::min(widest_share_of_chapter * chapter_width, static_cast<float>(asset->width));
    // max with 1 keeps the divisor nonzero for an asset of width 0.
    layer.height = static_cast<float>(asset->height) * layer.width / static_cast<float>(std::max(asset->width, 1u));
    const model::Point corner =
        point.value_or(model::Point{(chapter_width - layer.width) * 0.5f, state.canvas_view.top_y + below_view_top});
    // Clamping keeps the top-left corner on the page; the right and bottom may still overhang. The
    // max with 0 keeps the range valid for a chapter of size 0.
    layer.x = std::clamp(corner.x, 0.0f, std::max(chapter_width - 1.0f, 0.0f));
    layer.y = std::clamp(corner.y, 0.0f, std::max(chapter_height - 1.0f, 0.0f));
    layer.kind = model::Image{.asset_id = asset_id, .mask = {}, .clip = nullptr, .source_rect = std::nullopt};

    // The undo step is recorded before the layer is pushed, so undoing removes it.
    history::record_undo_step(state);
    const auto id = model::allocate_id(state.story);
    if (!id) {
        state.error_message = id.error().message();
        return;
    }
    layer.id = *id;
    state.story.chapters[state.active_chapter].layers.push_back(std::move(layer));
    state.selected_layer = *id;
    state.selected_asset.reset();
    state.active_tool = canvas::CanvasTool::Move;
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app
