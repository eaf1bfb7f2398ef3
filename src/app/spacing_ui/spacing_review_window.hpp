#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"
#include "app/spacing_ui/spacing_review.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::spacing_ui {

// The review window's width on a screen `screen_width` points wide.
[[nodiscard]] float spacing_review_width(float screen_width);

// The body of the "spacing_review" modal over `chapter`: the mode and its
// options, the amount and the cut, the previews, what the change moves, and
// "Cancel" / "Apply", which set `cancel` and `apply` for the frame loop.
void spacing_review_window(const platform::GuiContext& gui, SpacingReview& review, const model::Chapter& chapter,
                           AppState& state, bool& apply, bool& cancel, const context_ui::MenuPaint& paint);

// The rows of the body, top to bottom.
void mode_row(SpacingReview& review, const context_ui::MenuPaint& paint);
void options_button(SpacingReview& review, const context_ui::MenuPaint& paint);
void position_row(SpacingReview& review, const model::Chapter& chapter);
void summary_row(const SpacingReview& review);
void preview_summary(const spacing::SpacingChange& preview);
void action_row(SpacingReview& review, bool& apply, bool& cancel, motion::MotionContext& context);
void apply_cancel_buttons(bool apply_enabled, bool& apply, bool& cancel, motion::MotionContext& context);

}  // namespace app::spacing_ui
