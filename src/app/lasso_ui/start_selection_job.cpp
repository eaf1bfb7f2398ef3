/*
 * Starts a background selection job and records what it was started against. It checks the active
 * chapter, the selected layer, its image bytes and its asset record. It then packs the request
 * with the layer's polygon, clip, crop and edge into a SelectionJob, runs run_selection_job on a
 * detached thread, and stores a RunningSelection holding the reply receiver together with the
 * generations and ids taken at start.
 */
#include "app/lasso_ui/start_selection_job.hpp"

#include <algorithm>
#include <thread>
#include <utility>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/lasso_ui/current_selection.hpp"
#include "app/lasso_ui/run_selection_job.hpp"

namespace app::lasso_ui {

void start_selection_job(AppState& state, platform::GuiContext& gui, SelectionRequestKind request,
                         clipping::MaskCombine combine) {
    // Only one job runs at a time; a later request is dropped, not queued.
    if (state.running_selection) {
        state.status = "Finishing selection…";
        return;
    }
    const model::Chapter* chapter = canvas::active_chapter(state);
    const model::Layer* layer = canvas::find_active_layer(state, state.selected_layer);
    if (chapter == nullptr || layer == nullptr || !layer->visible || layer->locked) return;
    const auto* image = std::get_if<model::Image>(&layer->kind);
    if (image == nullptr) return;
    const auto bytes = state.image_store.find(image->asset_id);
    if (bytes == state.image_store.end() || !bytes->second) return;
    const auto asset = std::ranges::find(state.story.assets, image->asset_id, &model::Asset::id);
    if (asset == state.story.assets.end()) return;

    const bool color_removal = std::holds_alternative<ColorRemoval>(request);
    const CanvasSelection* current = current_selection(state);
    // Capacity one: the job's single reply can be sent without waiting.
    auto [sender, receiver] = base::bounded_channel<SelectionReply>(1);
    SelectionJob job{
        .reply = std::move(sender),
        .repaint = gui.repaint,
        .request = std::move(request),
        .image = bytes->second,
        .lasso_polygon = image->mask,
        .current_selection = current ? current->mask : nullptr,
        .clip = image->clip,
        .crop = image->source_rect,
        // The eraser keeps the layer's own edge; the selection tools give theirs.
        .edge = color_removal ? (image->clip ? image->clip->edge : model::EdgeSettings{}) : state.lasso_edge,
        .width = asset->width,
        .height = asset->height,
        .combine = combine,
        .tolerance = state.selection_tolerance,
    };
    // The thread is detached and never joined; it reaches the app only through the reply sender
    // and gui.repaint.
    std::thread(run_selection_job, std::move(job)).detach();

    // Generations and ids are taken now, and whether the result applies as a crop follows the tool
    // active at start, not at completion.
    state.running_selection = RunningSelection{
        .story_generation = state.story_generation,
        .edit_generation = state.edit_generation,
        .chapter_id = chapter->id,
        .layer_id = layer->id,
        .asset_id = image->asset_id,
        .image_bytes = bytes->second,
        .apply_as_crop = state.active_tool == canvas::CanvasTool::Crop,
        .color_removal = color_removal,
        .reply = std::move(receiver),
    };
    state.status = color_removal ? "Removing color…" : "Selecting…";
}

}  // namespace app::lasso_ui
