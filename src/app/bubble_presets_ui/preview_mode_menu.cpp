/*
 * Draws the Phone and Fit toggle buttons that switch the Bubbles preview mode in place.
 */
#include "app/bubble_presets_ui/preview_mode_menu.hpp"

#include <imgui.h>

#include <array>

#include "app/motion/motion_button.hpp"

namespace app::bubble_presets_ui {

namespace {

struct ModeButton {
    BubblePreviewMode mode;
    const char* label;
    const char* hover;
};

constexpr std::array<ModeButton, 2> mode_buttons{{
    {BubblePreviewMode::Phone, "Phone", "Preview at 360 points wide using the chapter resolution"},
    {BubblePreviewMode::Fit, "Fit", "Fit the entire bubble in the preview"},
}};

}  // namespace

bool preview_mode_menu(motion::MotionContext& motion, BubblePreviewMode& mode) {
    // Kept so that the return value reports a real change, not a click on the mode already chosen.
    const BubblePreviewMode before = mode;
    bool first = true;
    for (const ModeButton& button : mode_buttons) {
        if (!first) ImGui::SameLine();
        first = false;
        motion::MotionButton shown = motion::motion_button(button.label);
        shown.selected = mode == button.mode;
        // A click writes the mode at once; buttons later in the row compare against the new value
        // when they draw their selection.
        if (motion::show(shown, motion).clicked) mode = button.mode;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", button.hover);
    }
    return mode != before;
}

}  // namespace app::bubble_presets_ui
