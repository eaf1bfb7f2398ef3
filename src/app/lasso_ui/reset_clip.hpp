#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::lasso_ui {

// Removes the lasso, the clip and the crop of an unlocked image layer of the
// active chapter, growing its rectangle back to the whole image at the same
// scale; one undo step. Nothing when the layer has none of them.
void reset_clip(AppState& state, std::uint64_t layer_id);

}  // namespace app::lasso_ui
