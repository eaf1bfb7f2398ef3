#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;

// Whether the text field under the pointer can be edited (false over
// anything but a text field, and over a read-only one).
[[nodiscard]] bool text_under_pointer_editable();
}  // namespace app

namespace app::context_ui {

// Replays the text command the blank-area menu queued in the previous frame
// into its field, which carries it out when it is drawn later in the frame.
void run_pending_text_command(AppState& state);

// Opens, keeps or closes the app-wide menu of a right click on blank space or
// on a text field, and closes context menus whose widget is gone.
void blank_area_menu(AppState& state, platform::GuiContext& gui);

}  // namespace app::context_ui
