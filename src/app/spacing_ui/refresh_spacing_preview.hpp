#pragma once

#include "app/spacing_ui/spacing_review.hpp"
#include "base/error.hpp"
#include "model/story.hpp"

namespace app::spacing_ui {

// The change the review's settings make to `chapter`, computed afresh.
[[nodiscard]] base::Result<spacing::SpacingChange> compute_spacing(const SpacingReview& review,
                                                                   const model::Chapter& chapter);

// Computes the preview again when the cut, the amount, the mode or the
// crossing choice changed since the last computation; a failure clears the
// preview and keeps its message as the review's error.
void refresh_spacing_preview(SpacingReview& review, const model::Chapter& chapter);

}  // namespace app::spacing_ui
