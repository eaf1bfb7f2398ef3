#pragma once

#include <cstddef>
#include <cstdint>

#include "model/image_clip.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

// What the object menu's items do to a layer of the active chapter. Each one
// does nothing when the chapter no longer holds the layer.
namespace app::context_ui {

// The most layers a chapter holds; "Duplicate" is refused at it.
inline constexpr std::size_t max_chapter_layers = 100'000;

// The backing "Blend edges…" turns on for an image without a clip.
[[nodiscard]] model::BackingSettings default_blend_backing();

// The layer becomes the selected one, in place of any library item.
void select_layer(AppState& state, std::uint64_t layer_id);

// A copy 30 pixels right of and below the layer, named with " copy", on top
// and selected; one undo step.
void duplicate_layer(AppState& state, std::uint64_t layer_id);

// Swaps the layer with its neighbour one step towards the top (`up`) or the
// bottom; nothing at the end of the list.
void restack_layer(AppState& state, std::uint64_t layer_id, bool up);

// Shows or hides the layer; locks or unlocks it. One undo step each.
void toggle_layer_visible(AppState& state, std::uint64_t layer_id);
void toggle_layer_locked(AppState& state, std::uint64_t layer_id);

// Takes a bubble out of its cluster; one undo step.
void detach_bubble(AppState& state, std::uint64_t layer_id);

// Turns on the backing of an unlocked image's cut-out (keeping its settings,
// else the defaults), trimming a crop to fit the halo; selects the layer and
// opens its backing controls. Stores and matches the backing to the scene
// only when something changed. An error goes to the error window.
void blend_edges(AppState& state, platform::GuiContext& gui, std::uint64_t layer_id);

// Adds "Action lines" around an image layer, a quarter of its longer side
// beyond every edge, directly below it; their source is the image.
void add_motion(AppState& state, std::uint64_t layer_id);

}  // namespace app::context_ui
