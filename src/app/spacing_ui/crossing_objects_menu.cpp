#include "app/spacing_ui/crossing_objects_menu.hpp"

#include <imgui.h>

#include "app/ui/text_labels.hpp"

namespace app::spacing_ui {

void crossing_objects_menu(bool& move_with_lower_artwork) {
    ui::label("Crossing objects");
    if (ImGui::RadioButton("Keep position", !move_with_lower_artwork)) move_with_lower_artwork = false;
    if (ImGui::RadioButton("Move with lower artwork", move_with_lower_artwork)) move_with_lower_artwork = true;
}

}  // namespace app::spacing_ui
