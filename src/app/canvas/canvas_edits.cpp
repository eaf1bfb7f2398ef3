/*
 * Shared helpers for canvas edits. They look up the active chapter and its layers by id, and they
 * run the add-a-layer sequence: begin_adding records the undo step and allocates an id, then
 * add_selected_layer inserts the layer, selects it and marks the story edited.
 */
#include "app/canvas/canvas_edits.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "model/ids.hpp"

namespace app::canvas {

model::Chapter* active_chapter(AppState& state) {
    // The bounds check also covers an empty chapter list; an out-of-range index gives null and is
    // never clamped.
    return state.active_chapter < state.story.chapters.size() ? &state.story.chapters[state.active_chapter] : nullptr;
}

const model::Chapter* active_chapter(const AppState& state) {
    return state.active_chapter < state.story.chapters.size() ? &state.story.chapters[state.active_chapter] : nullptr;
}

model::Layer* find_layer(model::Chapter& chapter, std::uint64_t id) {
    // Returns the first layer whose id matches, found by projecting on Layer::id.
    const auto found = std::ranges::find(chapter.layers, id, &model::Layer::id);
    return found == chapter.layers.end() ? nullptr : &*found;
}

const model::Layer* find_layer(const model::Chapter& chapter, std::uint64_t id) {
    const auto found = std::ranges::find(chapter.layers, id, &model::Layer::id);
    return found == chapter.layers.end() ? nullptr : &*found;
}

model::Layer* find_active_layer(AppState& state, std::optional<std::uint64_t> id) {
    model::Chapter* chapter = active_chapter(state);
    return chapter && id ? find_layer(*chapter, *id) : nullptr;
}

const model::Layer* find_active_layer(const AppState& state, std::optional<std::uint64_t> id) {
    const model::Chapter* chapter = active_chapter(state);
    return chapter && id ? find_layer(*chapter, *id) : nullptr;
}

void mark_edited(AppState& state) {
    state.dirty = true;
    ++state.edit_generation;
}

std::optional<std::uint64_t> begin_adding(AppState& state) {
    // The undo step comes first, so it is recorded even when allocating an id fails.
    history::record_undo_step(state);
    const auto id = model::allocate_id(state.story);
    if (!id) {
        state.error_message = id.error().message();
        return std::nullopt;
    }
    return *id;
}

void add_selected_layer(AppState& state, model::Layer layer, std::optional<std::size_t> index) {
    model::Chapter* chapter = active_chapter(state);
    if (!chapter) return;
    const std::uint64_t id = layer.id;
    // An index past the end is clamped: index 9 with 3 layers inserts at 3, and no index also
    // appends.
    const std::size_t at = std::min(index.value_or(chapter->layers.size()), chapter->layers.size());
    chapter->layers.insert(chapter->layers.begin() + static_cast<std::ptrdiff_t>(at), std::move(layer));
    // Selecting the layer clears selected_asset, so a layer and a library item are never selected
    // together.
    state.selected_layer = id;
    state.selected_asset.reset();
    mark_edited(state);
}

}  // namespace app::canvas
