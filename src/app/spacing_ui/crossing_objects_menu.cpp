/*
 * Shows two radio buttons that write the chosen crossing mode straight into the review.
 */
#include "app/spacing_ui/crossing_objects_menu.hpp"

#include <imgui.h>

#include "app/ui/text_labels.hpp"

namespace app::spacing_ui {

void crossing_objects_menu(CrossingMode& crossing) {
    ui::label("Crossing objects");
    // RadioButton returns true on the frame it is clicked, and only then is the choice stored.
    if (ImGui::RadioButton("Keep position", crossing == CrossingMode::KeepPosition)) {
        crossing = CrossingMode::KeepPosition;
    }
    if (ImGui::RadioButton("Move with lower artwork", crossing == CrossingMode::MoveWithLowerArtwork)) {
        crossing = CrossingMode::MoveWithLowerArtwork;
    }
}

}  // namespace app::spacing_ui
