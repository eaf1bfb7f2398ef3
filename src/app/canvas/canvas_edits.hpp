#pragma once

#include <cstdint>
#include <optional>

#include "model/layer.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::canvas {

// The active chapter, or null when `active_chapter` indexes none.
[[nodiscard]] model::Chapter* active_chapter(AppState& state);
[[nodiscard]] const model::Chapter* active_chapter(const AppState& state);

// The layer with that id in the chapter, or null.
[[nodiscard]] model::Layer* find_layer(model::Chapter& chapter, std::uint64_t id);
[[nodiscard]] const model::Layer* find_layer(const model::Chapter& chapter, std::uint64_t id);
// The same in the active chapter; null without one.
[[nodiscard]] model::Layer* find_active_layer(AppState& state, std::optional<std::uint64_t> id);
[[nodiscard]] const model::Layer* find_active_layer(const AppState& state, std::optional<std::uint64_t> id);

// After a change of the story: unsaved, and one edit newer.
void mark_edited(AppState& state);

// The start of an edit that adds a record: the undo step, then a new id from
// the story. With no id left the error window says so and none is returned;
// the story stays as it was.
[[nodiscard]] std::optional<std::uint64_t> begin_adding(AppState& state);

// Appends (or inserts at `index`, at most the end) a new layer to the active
// chapter, selects it in place of any library item and marks the story edited.
void add_selected_layer(AppState& state, model::Layer layer, std::optional<std::size_t> index = std::nullopt);

}  // namespace app::canvas
