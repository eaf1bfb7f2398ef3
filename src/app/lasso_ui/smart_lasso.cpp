/*
 * Turns a Smart Lasso click or stroke in chapter coordinates into a selection job on an image
 * layer. target_layer prefers the selected layer and otherwise searches from the end of the layer
 * list. smart_lasso maps every point through that layer's placement and crop into source pixels,
 * makes the layer the selected one and hands a ClickSelect or BrushSelect to start_selection_job.
 */
#include "app/lasso_ui/smart_lasso.hpp"

#include <algorithm>
#include <ranges>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/lasso_ui/image_layer_near_point.hpp"
#include "app/lasso_ui/start_selection_job.hpp"

namespace app::lasso_ui {

namespace {

// The selected layer when it is within reach, else the topmost one that is.
const model::Layer* target_layer(const AppState& state, model::Point point, float reach) {
    const model::Layer* selected = canvas::find_active_layer(state, state.selected_layer);
    if (selected != nullptr && image_layer_near_point(point, reach, *selected)) return selected;
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return nullptr;
    // Walks the list from its last layer, so later layers win over earlier ones.
    for (const model::Layer& layer : std::views::reverse(chapter->layers)) {
        if (image_layer_near_point(point, reach, layer)) return &layer;
    }
    return nullptr;
}

}  // namespace

void smart_lasso(AppState& state, platform::GuiContext& gui, std::span<const model::Point> points,
                 clipping::MaskCombine combine) {
    if (points.empty()) return;
    // The brush size is divided by the zoom to get a chapter radius: size 20 at zoom 2 gives 5. A
    // zoom below 0.02 counts as 0.02, which caps the radius at 25 times the size.
    const float radius = 0.5f * state.smart_lasso_size / std::max(state.canvas_view.zoom, 0.02f);
    const model::Layer* layer = target_layer(state, points.front(), radius);
    if (layer == nullptr) {
        state.status = "Click an image to select a connected area";
        return;
    }
    // std::get throws std::bad_variant_access if the found layer's kind is not an Image.
    const auto& image = std::get<model::Image>(layer->kind);
    const auto asset = std::ranges::find(state.story.assets, image.asset_id, &model::Asset::id);
    if (asset == state.story.assets.end()) return;

    const auto image_width = static_cast<float>(asset->width);
    const auto image_height = static_cast<float>(asset->height);
    const model::SourceRect crop = image.source_rect.value_or(model::SourceRect{});
    std::vector<model::Point> source;
    source.reserve(points.size());
    for (const model::Point& point : points) {
        // Fraction across the layer, mapped into the crop, then scaled to asset pixels: 25 units
        // into a 100-wide layer with crop x 0.2 and width 0.5 gives 0.25 * 0.5 + 0.2 = 0.325,
        // which is 650 px of a 2000-wide asset.
        const float u = (point.x - layer->x) / layer->width * crop.width + crop.x;
        const float v = (point.y - layer->y) / layer->height * crop.height + crop.y;
        source.push_back({u * image_width, v * image_height});
    }
    // start_selection_job works on state.selected_layer, so the target must become selected first.
    state.selected_layer = layer->id;

    const model::Point first = source.front();
    // A click only makes a ClickSelect at size 1 or less, with one point inside the image; a click
    // outside the image becomes a BrushSelect.
    const bool single_click = state.smart_lasso_size <= 1.0f && source.size() == 1 && first.x >= 0.0f &&
                              first.y >= 0.0f && first.x < image_width && first.y < image_height;
    SelectionRequestKind request;
    if (single_click) {
        request = ClickSelect{static_cast<std::uint32_t>(first.x), static_cast<std::uint32_t>(first.y)};
    } else {
        // The radius is converted per axis, since a stretched layer scales x and y differently.
        request = BrushSelect{std::move(source), radius * image_width * crop.width / layer->width,
                              radius * image_height * crop.height / layer->height};
    }
    start_selection_job(state, gui, std::move(request), combine);
}

}  // namespace app::lasso_ui
