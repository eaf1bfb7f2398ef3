#pragma once

#include <cstddef>
#include <vector>

#include "app/snippet_ui/snippet_editor.hpp"
#include "base/error.hpp"
#include "geometry/rect.hpp"
#include "model/asset.hpp"
#include "model/layer.hpp"

namespace app {
struct AppState;
}

namespace app::snippet_ui {

// A cut-out of `bounds` (its aspect) fitted into the target region: never
// wider than 0.7 of the region, never taller than it, centred.
[[nodiscard]] geometry::Rect fit_snippet(float bounds_width, float bounds_height, const geometry::Rect& region);

// Where a new snippet goes in a chapter's layer list (its index; later is on
// top): a background just below the lowest text layer; a character above
// the highest image of a Background asset and below the first text layer
// over it. At the end when no text layer is in the way.
[[nodiscard]] std::size_t snippet_index(const std::vector<model::Layer>& layers,
                                        const std::vector<model::Asset>& assets, SnippetKind kind);

// Places the editor's snippet on its target chapter as a new Image layer
// that reuses the source asset, and makes it the selected layer of the
// active chapter. False with the editor's `error` set when it cannot be
// placed; the story is then unchanged.
[[nodiscard]] bool place_snippet(AppState& state, SnippetEditor& editor);

}  // namespace app::snippet_ui
