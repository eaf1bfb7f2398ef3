#pragma once

#include <string_view>

namespace app::ui {

// What asked a modal to close in this frame: a click on its backdrop, or
// Escape while it is the topmost modal and no menu is open. Each caller
// decides whether the request applies (some forms close only by their own
// buttons).
struct ModalRequest {
    bool backdrop_clicked = false;
    bool escape_pressed = false;

    [[nodiscard]] bool close_asked() const { return backdrop_clicked || escape_pressed; }
};

// Where a modal lies among the others: a stacked one above the modals drawn
// before it; a question over everything (the program's own question before
// it closes), above every stacked modal and menu whenever they were drawn.
enum class ModalLayer { Stacked, Question };

// Opens the modal `id`: the whole window dimmed with black at alpha 100
// behind a click catcher, and the dialog window centred and framed above it,
// both brought to the front every frame. The body is drawn into the dialog
// window between begin_modal and end_modal. `content_width`, when above 0,
// fixes the width of the dialog's content.
void begin_modal(std::string_view id, float content_width = 0.0f, ModalLayer layer = ModalLayer::Stacked);
ModalRequest end_modal();

// Called inside a window that must stay above every modal (the error
// notice), questions included when it is called after them: the modals of
// this frame and the next are drawn beneath it.
void keep_above_modals();

}  // namespace app::ui
