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

// "settings.json" in the folder "Inkvale" under LOCALAPPDATA, else APPDATA,
// else this platform's own settings folder (XDG_CONFIG_HOME, else
// HOME/.config); an empty variable counts as unset. None when no variable
// names a folder: settings then last for the run only.
[[nodiscard]] std::optional<std::filesystem::path> settings_file_path();

// Reads the settings file; a missing file gives the defaults.
[[nodiscard]] base::Result<Preferences> load_preferences(const std::filesystem::path& path);

// Writes the settings file when a change waits to be written; a failure
// shows in the status line.
void save_preferences(AppState& state);

// Writes a waiting change once it has rested 0.4 s, never while a pointer
// button is held (a slider may still be moving).
void save_preferences_when_idle(AppState& state, platform::GuiContext& gui);

// Publishes the surface style and the motion level to every screen.
void apply_appearance(AppState& state);

// The canvas's copy of the snapping settings.
[[nodiscard]] geometry::SnapSettings snap_settings_from(const Preferences& preferences);

}  // namespace app::appearance
