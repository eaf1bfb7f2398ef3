/*
 * Finds, reads and writes the settings file that holds the preferences. Reading opens without
 * blocking, accepts only a regular file within the size limit and hands its text to
 * decode_preferences. Writing encodes the preferences into a temporary file beside the target,
 * then replaces the target with it. Saving is deferred: save_preferences_when_idle compares
 * state.settings_save_due with the monotonic clock each frame and asks for repaints until it may
 * write, and save_preferences clears that field and writes.
 */
#include "app/appearance/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <imgui.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <system_error>

#include "app/app_state.hpp"
#include "app/appearance/settings_json.hpp"
#include "base/os_error.hpp"
#include "base/temporary_file.hpp"
#include "recovery/file_handle.hpp"

namespace app::appearance {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* settings_file_name = "settings.json";
// How many temporary names create_for may try beside the settings file before it fails with
// AllNamesTaken.
constexpr int max_temporary_settings_names = 32;
// A change rests this long before it is written, so a dragged slider writes once.
constexpr auto save_delay = 400ms;

std::optional<fs::path> folder_from_environment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value is treated like an unset one, so the search moves on to the next variable.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

base::Result<void> write_settings_file(const fs::path& path, const Preferences& preferences) {
    const std::string text = encode_preferences(preferences);

    fs::path folder = path.parent_path();
    // A bare file name has an empty parent; "." gives create_directories a folder to act on.
    if (folder.empty()) folder = ".";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return std::unexpected(base::Error(error.message()).context("Could not create app settings folder"));
    if (!path.has_filename()) return base::fail("App settings path has no filename");

    auto created = base::TemporaryFile::create_for(path, max_temporary_settings_names);
    if (!created) {
        if (created.error().failure == base::TemporaryFile::CreateFailure::AllNamesTaken) {
            return base::fail("Could not allocate temporary app settings");
        }
        return std::unexpected(std::move(created.error().cause).context("Could not create temporary app settings"));
    }
    // Dropping `file` on any failure below removes the temporary file.
    base::TemporaryFile file = std::move(*created);
    if (auto ok = file.write_all(text.data(), text.size()); !ok) {
        return std::unexpected(std::move(ok).error().context("Could not write app settings"));
    }
    // The text is flushed and closed before replace_target, so the file put in place already holds
    // all of it.
    if (auto ok = file.flush_and_close(); !ok) {
        return std::unexpected(std::move(ok).error().context("Could not flush app settings"));
    }
    if (auto ok = file.replace_target(); !ok) {
        return std::unexpected(std::move(ok).error().context("Could not replace app settings"));
    }
    return {};
}

}  // namespace

std::optional<fs::path> settings_file_path() {
    for (const char* name : {"LOCALAPPDATA", "APPDATA", "XDG_CONFIG_HOME"}) {
        // The first variable with a non-empty value wins: with LOCALAPPDATA unset and APPDATA
        // empty, XDG_CONFIG_HOME=/cfg gives a path under /cfg.
        if (auto folder = folder_from_environment(name)) return *folder / "Inkvale" / settings_file_name;
    }
    if (auto home = folder_from_environment("HOME")) return *home / ".config" / "Inkvale" / settings_file_name;
    return std::nullopt;
}

base::Result<Preferences> load_preferences(const fs::path& path) {
    // Non-blocking, so that a named pipe under the name cannot hold start-up
    // until a writer comes; only a regular file is read.
    recovery::FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.is_open()) {
        // errno is read straight after open; a missing file is not an error but yields the default
        // preferences.
        if (errno == ENOENT) return Preferences{};
        return std::unexpected(base::os_error().context("Could not read app settings"));
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) return std::unexpected(base::os_error());
    if (!S_ISREG(status.st_mode)) {
        const base::Error cause = S_ISDIR(status.st_mode) ? base::os_error(EISDIR) : base::Error("Not a regular file");
        return std::unexpected(cause.context("Could not read app settings"));
    }
    // The size reported by fstat rejects an oversized file before anything is read.
    if (status.st_size > static_cast<off_t>(max_settings_file_bytes)) return base::fail("App settings file is too large");

    // One byte more than allowed tells a file that grew since it was measured.
    std::string text(max_settings_file_bytes + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(file.fd(), text.data() + length, text.size() - length);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(base::os_error());
        }
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    if (length > max_settings_file_bytes) return base::fail("App settings file is too large");
    text.resize(length);
    return decode_preferences(text);
}

void save_preferences(AppState& state) {
    // The due time is cleared before writing, so a failed write is not retried until another
    // change sets it again; with no settings path the change is simply dropped.
    const auto due = std::exchange(state.settings_save_due, std::nullopt);
    if (!due || !state.settings_path) return;
    if (auto written = write_settings_file(*state.settings_path, state.preferences); !written) {
        state.status = "Settings could not be saved: " + written.error().headline();
    }
}

void save_preferences_when_idle(AppState& state, platform::GuiContext& gui) {
    if (!state.settings_save_due) return;
    // Resting means the stored time lies at least save_delay in the past on the monotonic clock.
    const bool resting = state.clocks.monotonic() - *state.settings_save_due >= save_delay;
    // ImGui's MouseDown holds one flag per button; any set flag postpones the write.
    const bool button_held = std::ranges::any_of(ImGui::GetIO().MouseDown, std::identity{});
    if (!resting || button_held) {
        // The repaint request makes the check run again even when no input arrives in the
        // meantime.
        gui.repaint->request_after(std::chrono::duration_cast<std::chrono::milliseconds>(save_delay));
        return;
    }
    save_preferences(state);
}

geometry::SnapSettings snap_settings_from(const Preferences& preferences) {
    geometry::SnapSettings settings;
    // The threshold passes clamp_snap_threshold here as well, so the canvas gets 3..16 px whatever
    // the preferences hold.
    settings.snap_threshold_px = clamp_snap_threshold(preferences.snap_threshold_px);
    settings.snap_enabled = preferences.snap_enabled;
    settings.snap_canvas = preferences.snap_canvas;
    settings.snap_objects = preferences.snap_objects;
    settings.snap_spacing = preferences.snap_spacing;
    return settings;
}

}  // namespace app::appearance
