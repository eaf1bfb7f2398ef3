#pragma once

#include "app/motion/motion_context.hpp"
#include "app/spacing_ui/spacing_review.hpp"

namespace app::spacing_ui {

// The body of the "spacing_review" modal; `apply` and `cancel` are its requests.
void spacing_review_window(SpacingReview& review, bool& apply, bool& cancel, motion::MotionContext& context);

}  // namespace app::spacing_ui
