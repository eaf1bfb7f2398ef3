#pragma once

namespace app {
struct AppState;
}

namespace app::reader_ui {

// Opens the reader on the active chapter, at the canvas view's top row (the
// top when that is negative or not a number), in Phone width, and ends every
// canvas press in progress. Nothing happens without an active chapter.
void open_reader(AppState& state);

}  // namespace app::reader_ui
