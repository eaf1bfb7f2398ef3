/*
 * Finishes a background selection job. apply_selection_reply polls the job's reply channel on each
 * call, takes the job out of state once a reply arrives or the channel is gone, and drops it if
 * the story or edit generation has moved on. Otherwise a color removal replaces the layer's clip,
 * while a plain selection is stored as a CanvasSelection and may be cropped at once. job_layer
 * finds the layer again by chapter id and layer id and yields nullptr when it is gone or locked.
 */
#include "app/lasso_ui/apply_selection_reply.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"
#include "app/lasso_ui/crop_to_selection.hpp"

namespace app::lasso_ui {

namespace {

// The unlocked layer the job worked on, in whichever chapter holds it now.
model::Layer* job_layer(AppState& state, const RunningSelection& job) {
    const auto chapter = std::ranges::find(state.story.chapters, job.chapter_id, &model::Chapter::id);
    // A deleted chapter yields nullptr, so the reply is dropped quietly.
    if (chapter == state.story.chapters.end()) return nullptr;
    model::Layer* layer = canvas::find_layer(*chapter, job.layer_id);
    return layer != nullptr && !layer->locked ? layer : nullptr;
}

void remove_color(AppState& state, const RunningSelection& job, SelectionResult result) {
    const model::Layer* layer = job_layer(state, job);
    if (layer == nullptr || !std::holds_alternative<model::Image>(layer->kind)) return;
    history::record_undo_step(state);
    // The layer is looked up again after record_undo_step rather than reusing the pointer taken
    // before it.
    auto& image = std::get<model::Image>(job_layer(state, job)->kind);
    // The clip's mask already holds what the lasso hid.
    image.mask.clear();
    image.clip = std::move(result.clip);
    // The lasso edge layer is reset because the layer's clip has changed.
    state.lasso_edge_layer.reset();
    canvas::mark_edited(state);
    state.status = "Color removed";
}

void select(AppState& state, const RunningSelection& job, SelectionResult result) {
    if (job_layer(state, job) == nullptr) return;
    // The outline is moved in, while the mask is the result clip's selection over the whole source
    // image.
    state.canvas_selection = CanvasSelection{
        .image_bytes = job.image_bytes,
        .story_generation = job.story_generation,
        .asset_id = job.asset_id,
        .chapter_id = job.chapter_id,
        .layer_id = job.layer_id,
        .outline = std::move(result.outline),
        .mask = result.clip->selection,
    };
    // The crop works on the selection just stored, through current_selection.
    if (job.apply_as_crop) crop_to_selection(state);
    state.status = "Selection ready";
}

}  // namespace

void apply_selection_reply(AppState& state) {
    if (!state.running_selection) return;
    // Kept as the outcome when the job has no reply channel or the channel fails in a way other
    // than Empty.
    SelectionReply outcome = base::fail("Selection worker stopped");
    if (state.running_selection->reply) {
        auto received = state.running_selection->reply->try_recv();
        // Empty means the worker is still running, so the job stays in place for the next call.
        if (!received && received.error() == base::RecvError::Empty) return;
        if (received) outcome = std::move(*received);
    }
    // The job is moved out and reset before any outcome is handled, so every return below leaves
    // no job running.
    const RunningSelection job = std::move(*state.running_selection);
    state.running_selection.reset();

    // A change in either generation cancels the job, with a status message rather than the error
    // window.
    if (job.story_generation != state.story_generation || job.edit_generation != state.edit_generation) {
        state.status = "Selection cancelled because the story changed";
        return;
    }
    if (!outcome) {
        state.error_message = outcome.error().context("Could not select image").message();
        return;
    }
    if (job.color_removal)
        remove_color(state, job, std::move(*outcome));
    else
        select(state, job, std::move(*outcome));
}

}  // namespace app::lasso_ui
