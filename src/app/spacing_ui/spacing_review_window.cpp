#include "app/spacing_ui/spacing_review_window.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"

namespace app::spacing_ui {

void spacing_review_window(SpacingReview& review, bool&, bool& cancel, motion::MotionContext& context) {
    ImGui::Dummy({320.0f, 0.0f});
    ui::heading("Spacing");
    widgets::caption_label(fmt::format("At {:.0f} px", review.y));
    if (review.error) widgets::error_label(*review.error);
    if (motion::show(motion::motion_button("Cancel"), context).clicked) cancel = true;
}

}  // namespace app::spacing_ui
