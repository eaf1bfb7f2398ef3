#include "app/layers_ui/layers_list.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/context_ui/object_menu.hpp"
#include "app/motion/label_text.hpp"
#include "app/ui/text_labels.hpp"

namespace app::layers_ui {

void layers_list(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, bool chapter_empty,
                 FolderCommand& request) {
    request = FolderCommand::None;
    const float row_height = context_ui::menu_button_size("Layer actions").y;
    const float top = ImGui::GetCursorPosY();
    ImGui::SetCursorPosY(top + (row_height - ImGui::GetTextLineHeight()) * 0.5f);
    ui::label("Layers", motion::text_points(motion::TextStyle::Button));
    ImGui::SameLine();
    ImGui::SetCursorPosY(top);
    const float width = context_ui::menu_button_size("Layer actions").x;
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - width));
    context_ui::menu_button(paint, "Layer actions", std::nullopt, [&] {
        if (state.selected_layer && canvas::find_active_layer(state, state.selected_layer) != nullptr) {
            context_ui::object_menu(state, gui, paint, *state.selected_layer);
            ui::separator();
        }
        if (context_ui::menu_item(paint.motion, "Expand layer folders", !chapter_empty).clicked) {
            request = FolderCommand::Expand;
        }
        if (context_ui::menu_item(paint.motion, "Collapse layer folders").clicked) request = FolderCommand::Collapse;
    });
}

}  // namespace app::layers_ui
