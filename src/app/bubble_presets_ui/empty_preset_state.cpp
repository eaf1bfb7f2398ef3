/*
 * Draws the preview pane for a story without presets: the Bubble icon and an accent "+ Preset"
 * button, centred as one box a little above the pane's middle. The button adds the first preset.
 */
#include "app/bubble_presets_ui/empty_preset_state.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::bubble_presets_ui {

namespace {

const ImVec2 max_box{240.0f, 148.0f};
constexpr float box_raise = 20.0f;  // the box's centre above the pane's
const ImVec2 icon_area{84.0f, 76.0f};
constexpr float icon_inset = 10.0f;
constexpr appearance::Color icon_colour{94, 98, 104, 153};
constexpr float icon_to_button = 16.0f;
const ImVec2 button_size{148.0f, 36.0f};

}  // namespace

void empty_preset_state(AppState& state, motion::MotionContext& motion) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // The box shrinks to the pane when the pane is smaller than 240 by 148.
    const ImVec2 box{std::min(room.x, max_box.x), std::min(room.y, max_box.y)};
    const float centre_x = origin.x + room.x * 0.5f;
    // The box's top: with the origin at 0 and a 600-point-high pane, 300 - 20 - 74 = 206.
    const float top = origin.y + room.y * 0.5f - box_raise - box.y * 0.5f;

    const ImRect icon({centre_x - icon_area.x * 0.5f, top}, {centre_x + icon_area.x * 0.5f, top + icon_area.y});
    ImGui::SetCursorScreenPos(icon.Min);
    // Takes the icon's space as an item, so the window's layout covers the painted icon.
    ImGui::Dummy(icon_area);
    ImRect drawn = icon;
    drawn.Expand(-icon_inset);
    // The icon is painted 10 points inside its area on every side.
    icons::paint_icon(*ImGui::GetWindowDrawList(), drawn, icons::Icon::Bubble, icon_colour);

    // The button is centred under the icon, 16 points below it.
    ImGui::SetCursorScreenPos({centre_x - button_size.x * 0.5f, icon.Max.y + icon_to_button});
    motion::MotionButton add = motion::motion_button("+ Preset");
    add.fill = motion::look::accent;
    add.label.color = motion::look::text_on_accent;
    add.min_size = button_size;
    // Adds a fresh preset, not a copy.
    if (motion::show(add, motion).clicked) new_bubble_preset(state, false);
}

}  // namespace app::bubble_presets_ui
