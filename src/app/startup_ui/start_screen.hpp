#pragma once

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::startup_ui {

// "Your stories" in the central panel: new story, open story, open sample.
void start_screen(AppState& state, platform::GuiContext& gui);

// The space above the column for the panel's available height: 40 % of what
// exceeds 240 points, on a grid of 1/32 point.
[[nodiscard]] float start_screen_top_space(float available_height);

// Replaces the open story with the sample story at once, unsaved.
void open_sample_story(AppState& state);

}  // namespace app::startup_ui
