/*
 * Draws a frameless tab button whose label colour shows whether it is selected. For the selected
 * tab it also paints an accent underline whose rectangle animates toward the tab's bottom edge.
 */
#include "app/motion/section_tab.hpp"

#include <string>

#include "app/motion/animate.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::motion {

namespace {

constexpr float tab_height = 30.0f;
constexpr float underline_height = 2.0f;
constexpr float underline_radius = 1.0f;

}  // namespace

Response section_tab(MotionContext& context, std::string_view text, bool selected) {
    MotionButton button = motion_button(std::string(text));
    button.label.color = selected ? look::text : look::muted_text;
    button.min_size = {0.0f, tab_height};
    button.frame = false;
    const Response response = show(button, context);
    if (selected && response.visible) {
        const ImRect& tab = response.rect;
        const ImRect target(tab.Min.x, tab.Max.y - underline_height, tab.Max.x, tab.Max.y);
        // The key depends only on the region id, not on the tab, so every tab in one region
        // animates the same stored rectangle; when the selection moves, the underline slides from
        // the old tab to the new one.
        const ImRect underline =
            animate_rect(context, ui_memory::child(ui_memory::Key{region_id()}, "section_underline"), target);
        ImGui::GetWindowDrawList()->AddRectFilled(underline.Min, underline.Max,
                                                  appearance::to_imgui_color(look::accent), underline_radius);
    }
    return response;
}

}  // namespace app::motion
