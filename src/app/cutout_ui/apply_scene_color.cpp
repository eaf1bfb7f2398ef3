/*
 * Writes a sampled scene colour back into a cut-out layer's clip once the worker's reply arrives.
 * Every lookup is repeated against the live story. The reply is dropped without a message if
 * either generation moved on, if the chapter or layer is gone, if the layer is locked, or if its
 * image has no clip with an enabled backing.
 */
#include "app/cutout_ui/apply_scene_color.hpp"

#include <algorithm>
#include <memory>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"

namespace app::cutout_ui {

void apply_scene_color(AppState& state, platform::GuiContext&, const healing_ui::SceneColorReply& reply) {
    // A colour for another story or an older edit is not worth a word.
    if (reply.story_generation != state.story_generation || reply.edit_generation != state.edit_generation) return;
    const auto chapter = std::ranges::find(state.story.chapters, reply.chapter_id, &model::Chapter::id);
    if (chapter == state.story.chapters.end()) return;
    model::Layer* layer = canvas::find_layer(*chapter, reply.layer_id);
    if (layer == nullptr || layer->locked) return;
    const auto* image = std::get_if<model::Image>(&layer->kind);
    if (image == nullptr || !image->clip || !image->clip->edge.backing.enabled) return;

    // The shared const clip is never changed in place: a copy gets the new red, green and blue,
    // and the backing colour's alpha stays as it was.
    model::ImageClip clip = *image->clip;  // the mask stays shared
    clip.edge.backing.color.r = reply.color.r;
    clip.edge.backing.color.g = reply.color.g;
    clip.edge.backing.color.b = reply.color.b;
    // The undo step is recorded before the new clip goes in, so the step holds the colour as it
    // was.
    if (reply.record_undo) history::record_undo_step(state);
    std::get<model::Image>(canvas::find_layer(*chapter, reply.layer_id)->kind).clip =
        std::make_shared<const model::ImageClip>(std::move(clip));
    canvas::mark_edited(state);
    state.status = "Backing matched to scene";
}

}  // namespace app::cutout_ui
