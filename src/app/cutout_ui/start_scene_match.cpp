/*
 * Starts the background job that samples the scene behind a cut-out layer. It builds a job holding
 * the active chapter's id, name and size with only the layers before the cut-out, a copy of the
 * image store, the cut-out's rectangle and the current generations, and hands it to the background
 * slot. apply_scene_color later compares those generations before using the result.
 */
#include "app/cutout_ui/start_scene_match.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/cutout_ui/scene_color_job.hpp"
#include "app/story_file/background_slot.hpp"

namespace app::cutout_ui {

void start_scene_match(AppState& state, platform::GuiContext& gui, std::uint64_t layer_id, bool record_undo) {
    // Only one background job runs at a time; a request made while one is running is dropped, not
    // queued.
    if (state.background_job) return;
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return;
    const auto layer = std::ranges::find(chapter->layers, layer_id, &model::Layer::id);
    if (layer == chapter->layers.end()) return;

    // Only what is drawn before the cut-out is its scene.
    model::Chapter below;
    below.id = chapter->id;
    below.name = chapter->name;
    below.width = chapter->width;
    below.height = chapter->height;
    // Layers from the first up to the cut-out, the cut-out itself left out.
    below.layers.assign(chapter->layers.begin(), layer);
    SceneColorJob job{
        .chapter = std::move(below),
        .images = state.image_store,
        .layer_id = layer_id,
        .rect = {layer->x, layer->y, layer->width, layer->height},
        .story_generation = state.story_generation,
        .edit_generation = state.edit_generation,
        .record_undo = record_undo,
    };
    // The job moves into the closure, so the worker reads only its own copy of the chapter and
    // images.
    story_file::start_background_job(
        state, "Matching scene…", [job = std::move(job)] { return run_scene_color_job(job); }, gui.repaint);
}

}  // namespace app::cutout_ui
