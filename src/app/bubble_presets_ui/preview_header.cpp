/*
 * Lays out the Bubbles heading row: the title, the mode buttons, then the toolbar, whose request
 * goes back for the caller to run.
 */
#include "app/bubble_presets_ui/preview_header.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/preview_mode_menu.hpp"
#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float after_heading = 12.0f;
constexpr float after_header = 8.0f;

}  // namespace

ToolbarRequest preview_header(AppState& state, motion::MotionContext& motion) {
    ui::heading("Bubbles");
    ImGui::SameLine(0.0f, after_heading);
    preview_mode_menu(motion, state.preview_mode);
    const ToolbarRequest request = preview_toolbar(state, motion);
    ui::space(after_header);
    return request;
}

}  // namespace app::bubble_presets_ui
