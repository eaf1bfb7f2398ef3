#include "app/appearance/settings_file.hpp"

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"

namespace app::appearance {

std::optional<std::filesystem::path> settings_file_path() { return std::nullopt; }

base::Result<Preferences> load_preferences(const std::filesystem::path&) { return Preferences{}; }

void save_preferences(AppState& state) { state.settings_save_due.reset(); }

void save_preferences_when_idle(AppState&, platform::GuiContext&) {}

void apply_appearance(AppState&) {}

geometry::SnapSettings snap_settings_from(const Preferences& preferences) {
    geometry::SnapSettings settings;
    settings.snap_threshold_px =
        std::isfinite(preferences.snap_threshold_px) ? std::clamp(preferences.snap_threshold_px, 3.0f, 16.0f) : 8.0f;
    settings.snap_enabled = preferences.snap_enabled;
    settings.snap_canvas = preferences.snap_canvas;
    settings.snap_objects = preferences.snap_objects;
    settings.snap_spacing = preferences.snap_spacing;
    return settings;
}

}  // namespace app::appearance
