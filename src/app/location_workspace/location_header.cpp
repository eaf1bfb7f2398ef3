/*
 * Draws the location view's right-hand actions on the current line: "Copy prompt" builds the
 * prompt text into the requests, and "•••" opens the location's folder menu. The width function
 * measures the same two buttons so callers can reserve their room.
 */
#include "app/location_workspace/location_header.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/context_ui/location_folder_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/motion/motion_button.hpp"
#include "locations/location_prompt.hpp"

namespace app::location_workspace {

// Both button widths plus one item spacing; this must match what location_header draws, or the
// right alignment is off.
float location_header_width() {
    return context_ui::menu_button_size("Copy prompt").x + ImGui::GetStyle().ItemSpacing.x +
           context_ui::menu_button_size("•••").x;
}

void location_header(AppState& state, const context_ui::MenuPaint& paint, const model::BackgroundLocation& location,
                     std::string_view location_angle, LocationRequests& requests) {
    // Aligns the buttons flush right but never left of the cursor, so in a narrow window they move
    // right instead of overlapping the name.
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - location_header_width(), ImGui::GetCursorPosX()));
    if (motion::show(motion::motion_button("Copy prompt"), paint.motion).clicked) {
        // Only the text is stored here; the clipboard is written later from the requests.
        requests.copy_prompt = locations::location_prompt(state.story, location, location_angle);
    }
    ImGui::SameLine();
    context_ui::menu_button(paint, "•••", std::nullopt,
                            [&] { context_ui::location_folder_menu(state, paint.motion, location.id); });
}

}  // namespace app::location_workspace
