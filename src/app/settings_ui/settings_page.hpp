#pragma once

#include <functional>

#include "app/motion/motion_context.hpp"
#include "app/settings_ui/settings_values.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::settings_ui {

// The settings page in the central panel: the look and the canvas snapping,
// each change applied and saved at once.
void settings_page(AppState& state, platform::GuiContext& gui);

// "Settings" and "Done" (which closes the page).
void settings_header(AppState& state, motion::MotionContext& context, float width);

// The two category tabs and "Reset" at the row's right end.
void category_list(AppState& state, motion::MotionContext& context, SettingsCategory& category, float width);
void reset_section_button(AppState& state, motion::MotionContext& context, SettingsCategory category, float right);

// The controls card of a category: a framed child region with the card's
// margins and text colours, running `body` inside.
void controls_card(const char* id, float width, const std::function<void()>& body);

// Both categories' sections: the controls card on the left, the preview card on the right.
void appearance_section(AppState& state, motion::MotionContext& context, float width);
void canvas_section(AppState& state, float width);

}  // namespace app::settings_ui
