/*
 * Switches the app into reader mode by replacing the ReaderState and clearing the canvas's press,
 * drag and snap-guide state.
 */
#include "app/reader_ui/open_reader.hpp"

#include <cmath>

#include "app/app_state.hpp"

namespace app::reader_ui {

void open_reader(AppState& state) {
    if (state.active_chapter >= state.story.chapters.size()) return;
    const float top = state.canvas_view.top_y;
    const float row = std::isnan(top) || top < 0.0f ? 0.0f : top;
    // The start row goes into both offset and jump_to, so the first reader frame scrolls to it.
    state.reader = ReaderState{state.story.chapters[state.active_chapter].id, ReaderWidth::Phone, row, row};
    state.pressed_layer.reset();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
}

}  // namespace app::reader_ui
