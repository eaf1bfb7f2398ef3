/*
 * Creates dialogue bubbles. add_bubble builds a default text layer at the point, restyles it from
 * a copy of the chosen preset and adds it as the selected layer. add_linked_bubble has the bubbles
 * code add a continuation to a copy of the story. It swaps that copy in only on success, so a
 * failure leaves the live story and the undo history untouched.
 */
#include "app/canvas/new_bubble.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/history/history.hpp"
#include "bubbles/continuation_bubble.hpp"
#include "bubbles/preset_application.hpp"
#include "model/copies.hpp"

namespace app::canvas {

namespace {

// Falls back to the first preset when none is chosen or the chosen id is no longer in the list. It
// returns null only when there are no presets.
const model::BubblePreset* chosen_preset(const AppState& state) {
    const auto& presets = state.story.bubble_presets;
    if (state.selected_preset) {
        const auto found = std::ranges::find(presets, *state.selected_preset, &model::BubblePreset::id);
        if (found != presets.end()) return &*found;
    }
    return presets.empty() ? nullptr : &presets.front();
}

}  // namespace

void add_bubble(AppState& state, model::Point point) {
    if (!active_chapter(state)) return;
    // The layer is styled from a copy of the preset. When no preset comes back, the user is told
    // to create one and nothing is added.
    const auto preset = model::cloned_preset(chosen_preset(state));
    if (!preset) {
        state.status = "Create a preset in Bubbles before adding dialogue.";
        return;
    }
    const auto id = begin_adding(state);
    if (!id) return;
    model::Layer layer;
    layer.id = *id;
    layer.name = "Dialogue";
    layer.x = point.x;
    layer.y = point.y;
    layer.width = 420.0f;
    layer.height = 160.0f;
    layer.kind = model::Text{.text = "Your dialogue…",
                             .color = {28, 31, 38, 255},
                             .size = 38.0f,
                             .bubble = true,
                             .style = model::TextStyle{}};
    // A styling error goes to the error window and stops before the layer is added.
    if (const auto styled = bubbles::text_layer_from_preset(layer, *preset); !styled) {
        state.error_message = styled.error().message();
        return;
    }
    // Remembering the preset makes the next click use the same one.
    state.selected_preset = preset->id;
    add_selected_layer(state, std::move(layer));
    state.active_tool = CanvasTool::Move;
}

void add_linked_bubble(AppState& state, std::uint64_t layer_id) {
    model::Story story = model::clone_story(state.story);
    const auto added = bubbles::add_continuation_bubble(story, state.active_chapter, layer_id);
    if (!added) {
        state.error_message = added.error().message();
        return;
    }
    // The undo step is recorded before the new story replaces the old, so undoing returns to the
    // story without the linked bubble.
    history::record_undo_step(state);
    state.story = std::move(story);
    state.selected_layer = *added;
    state.selected_asset.reset();
    state.active_tool = CanvasTool::Move;
    mark_edited(state);
}

}  // namespace app::canvas
