#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::context_ui {

// Replays the text command the blank-area menu queued in the previous frame.
void run_pending_text_command(AppState& state);

// Opens, keeps or closes the app-wide menu of a right click on blank space.
void blank_area_menu(AppState& state, platform::GuiContext& gui);

// Opens dropped story files and imports dropped images.
void handle_dropped_files(AppState& state, platform::GuiContext& gui);

}  // namespace app::context_ui
