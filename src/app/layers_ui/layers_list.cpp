/*
 * Draws the layer list's header row: the "Layers" heading at the left and, right-aligned, the
 * layer-actions button followed by the expand and collapse buttons. The folder buttons report a
 * click through a FolderCommand that layers_list resets to None at the start of each call, so a
 * command lasts one frame. The actions button toggles a popup holding the selected layer's object
 * menu. It remembers in motion memory whether that popup was open when the press began.
 */
#include "app/layers_ui/layers_list.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/context_ui/object_menu.hpp"
#include "app/icons/icon_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::layers_ui {

namespace {

constexpr float heading_points = 14.0f;
constexpr float button_size = 30.0f;
constexpr float button_gap = 4.0f;

}  // namespace

void layer_actions_button(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    // A stale selection id that no longer resolves through find_active_layer disables the button
    // just like no selection.
    const bool enabled = state.selected_layer && canvas::find_active_layer(state, state.selected_layer) != nullptr;
    const ImGuiID popup = ImGui::GetID("layer_actions_menu");
    // Read before the button is drawn, so it gives the popup's state at the start of this frame;
    // it is also passed to icon_button.
    const bool open = ImGui::IsPopupOpen(popup, ImGuiPopupFlags_None);

    ImGui::BeginDisabled(!enabled);
    // A press on the button closes its open menu (a click outside a popup
    // closes it); the release must then not open it again.
    const ui_memory::Key open_at_press = ui_memory::key("layer_actions_open_at_press", popup);
    const motion::Response response =
        icons::icon_button(paint.motion, icons::Icon::More, open, "Layer actions", button_size);
    // Recorded on the press frame, before the outside-click close shows up in `open`; the release
    // frame reads it back below.
    if (ImGui::IsItemActivated()) ui_memory::store(paint.motion.memory, open_at_press, open);
    if (response.clicked) {
        const bool* was_open = ui_memory::find<bool>(paint.motion.memory, open_at_press);
        // No stored value counts as closed, so the very first click opens the menu.
        if (was_open == nullptr || !*was_open) ImGui::OpenPopupEx(popup);
    }
    ImGui::EndDisabled();

    // Puts the popup 4 px below the button's bottom-left corner; this runs even while the button
    // is disabled, because the popup may still be open.
    ImGui::SetNextWindowPos({response.rect.Min.x, response.rect.Max.y + 4.0f});
    if (context_ui::begin_menu_popup(paint, popup)) {
        // The selection can go while the menu is open (undo, a deletion).
        if (enabled) {
            context_ui::glass_menu_surface(paint, nullptr,
                                           [&] { context_ui::object_menu(state, gui, paint, *state.selected_layer); });
        } else {
            // The popup is still begun and ended around the close, so the popup stack stays
            // balanced.
            ImGui::CloseCurrentPopup();
        }
        context_ui::end_menu_popup();
    }
}

void folder_buttons(motion::MotionContext& motion, bool chapter_empty, FolderCommand& command) {
    ImGui::BeginDisabled(chapter_empty);
    if (icons::icon_button(motion, icons::Icon::Expand, false, "Expand layer folders", button_size).clicked) {
        command = FolderCommand::Expand;
    }
    ImGui::SameLine(0.0f, button_gap);
    if (icons::icon_button(motion, icons::Icon::Collapse, false, "Collapse layer folders", button_size).clicked) {
        command = FolderCommand::Collapse;
    }
    ImGui::EndDisabled();
}

void layers_header_buttons(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                           bool chapter_empty, FolderCommand& command) {
    layer_actions_button(state, gui, paint);
    ImGui::SameLine(0.0f, button_gap);
    folder_buttons(paint.motion, chapter_empty, command);
}

void layers_list(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, bool chapter_empty,
                 FolderCommand& command) {
    // Reset first, so a frame without a click reports None.
    command = FolderCommand::None;
    // The heading at the left, the buttons at the right of one row.
    const float top = ImGui::GetCursorPosY();
    // Centres the 14-point heading in the 30 px button row: (30 - 14) / 2 = 8 px down.
    ImGui::SetCursorPosY(top + (button_size - heading_points) * 0.5f);
    ui::label("Layers", heading_points);
    ImGui::SameLine();
    ImGui::SetCursorPosY(top);
    // Three 30 px buttons and two 4 px gaps: 3 × 30 + 2 × 4 = 98 px.
    const float buttons_width = 3.0f * button_size + 2.0f * button_gap;
    // Right-aligns the buttons, but a narrow panel never pushes them left over the heading.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - buttons_width));
    layers_header_buttons(state, gui, paint, chapter_empty, command);
}

}  // namespace app::layers_ui
