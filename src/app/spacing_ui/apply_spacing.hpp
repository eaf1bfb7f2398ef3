#pragma once

#include "app/spacing_ui/spacing_review.hpp"
#include "base/error.hpp"

namespace app {
struct AppState;
}

namespace app::spacing_ui {

// Applies the review's change to the story as one undo step, computed afresh
// from the chapter as it stands, and shows the cut near the top of the
// canvas. Refused when the story changed since the review opened, when the
// chapter is gone, when the change fails, or when it would move locked
// layers without `include_locked`.
[[nodiscard]] base::Result<void> apply_spacing(AppState& state, const SpacingReview& review);

}  // namespace app::spacing_ui
