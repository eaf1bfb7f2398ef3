/*
 * Resets one category's preferences to their defaults. When the preferences differ from an earlier
 * copy, it refreshes the canvas snapping settings, clears the guides, applies the look and marks a
 * save as due.
 */
#include "app/settings_ui/settings_values.hpp"

#include "app/app_state.hpp"
#include "app/appearance/settings_file.hpp"

namespace app::settings_ui {

void reset_section(appearance::Preferences& preferences, SettingsCategory category) {
    // A default-constructed Preferences holds the defaults each field is copied from.
    const appearance::Preferences defaults;
    switch (category) {
        case SettingsCategory::Appearance:
            preferences.glass_enabled = defaults.glass_enabled;
            preferences.glass_strength = defaults.glass_strength;
            preferences.motion = defaults.motion;
            return;
        case SettingsCategory::Canvas:
            preferences.snap_enabled = defaults.snap_enabled;
            preferences.snap_canvas = defaults.snap_canvas;
            preferences.snap_objects = defaults.snap_objects;
            preferences.snap_spacing = defaults.snap_spacing;
            preferences.snap_threshold_px = defaults.snap_threshold_px;
            return;
    }
}

void apply_settings_change(AppState& state, const appearance::Preferences& before) {
    if (state.preferences == before) return;
    state.snap_settings = appearance::snap_settings_from(state.preferences);
    state.snap_guides.clear();
    appearance::apply_appearance(state);
    // The save falls due at this frame's time.
    state.settings_save_due = state.frame_time;
}

}  // namespace app::settings_ui
