#pragma once

#include <filesystem>
#include <optional>

#include "app/appearance/preferences.hpp"
#include "base/error.hpp"
#include "geometry/snap.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::appearance {

// "settings.json" in the settings folder the environment names, if any.
[[nodiscard]] std::optional<std::filesystem::path> settings_file_path();

[[nodiscard]] base::Result<Preferences> load_preferences(const std::filesystem::path& path);

// Writes the settings file when a change waits to be written.
void save_preferences(AppState& state);

// Writes a waiting change once it has rested, never while a button is held.
void save_preferences_when_idle(AppState& state, platform::GuiContext& gui);

// Publishes the appearance to every screen.
void apply_appearance(AppState& state);

// The canvas's copy of the snapping settings.
[[nodiscard]] geometry::SnapSettings snap_settings_from(const Preferences& preferences);

}  // namespace app::appearance
