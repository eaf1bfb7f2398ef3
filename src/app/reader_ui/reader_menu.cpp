/*
 * Fills the reader's context menu with the two widths, a jump to the top and a way out of the
 * reader, all reported through ReaderState and the close flag.
 */
#include <imgui.h>

#include <utility>

#include "app/motion/motion_button.hpp"
#include "app/reader_ui/reader_view.hpp"

namespace app::reader_ui {

void reader_menu(ReaderState& reader, bool& close, motion::MotionContext& motion) {
    // Read before any change, so a width switch brings last frame's top row back to the top.
    const float offset = reader.offset;
    for (const auto& [width, label] : {std::pair{ReaderWidth::Phone, "Phone"}, std::pair{ReaderWidth::Wide, "Wide"}}) {
        // A click on either closes the menu; only the other width moves.
        if (ImGui::Selectable(label, reader.width == width) && reader.width != width) {
            reader.width = width;
            reader.jump_to = offset;
        }
    }
    // This and the exit item close the popup themselves; Selectable items close it on their own.
    if (motion::show(motion::motion_button("Back to top"), motion).clicked) {
        reader.jump_to = 0.0f;
        ImGui::CloseCurrentPopup();
    }
    ImGui::Separator();
    if (motion::show(motion::motion_button("Back to inkvale"), motion).clicked) {
        close = true;
        ImGui::CloseCurrentPopup();
    }
}

}  // namespace app::reader_ui
