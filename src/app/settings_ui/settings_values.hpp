#pragma once

#include <cstdint>

#include "app/appearance/preferences.hpp"

namespace app {
struct AppState;
}

namespace app::settings_ui {

enum class SettingsCategory : std::uint8_t { Appearance = 0, Canvas = 1 };

// Puts the category's values back to their defaults, leaving the other's.
void reset_section(appearance::Preferences& preferences, SettingsCategory category);

// After the page changed the preferences: the canvas's snapping copy follows
// them, old guides go, the look is published and a save is due now. Nothing
// happens when they equal `before` (floats compared exactly).
void apply_settings_change(AppState& state, const appearance::Preferences& before);

}  // namespace app::settings_ui
