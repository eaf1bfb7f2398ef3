/*
 * Builds the application's starting state from the GUI context, the command line and the platform
 * services, and tears part of it down at exit. `create` installs fonts and style, uploads the
 * built-in icon, picks the sample or an empty story, starts the preview worker and the recovery
 * timing, lets a story named on the command line replace the prepared one, starts a recovery scan,
 * loads preferences and derives snapping and appearance from them, and ends with the startup
 * overlay. `shutdown` saves the preferences and frees the glass renderer only while the GL context
 * is current.
 */
#include "app/app_state.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "app/appearance/settings_file.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/gfx/gl_texture_backend.hpp"
#include "app/glass/glass_renderer.hpp"
#include "app/motion/look_style.hpp"
#include "app/previews/preview_service.hpp"
#include "app/recovery_ui/recovery_schedule.hpp"
#include "app/story_file/file_requests.hpp"
#include "builtin_images.hpp"
#include "compositor/decode_image.hpp"
#include "model/new_story.hpp"
#include "model/sample_story.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/image_clipboard.hpp"

namespace app {

namespace {

// Only an argument equal to the whole string counts; any of them may match, the program's path
// included.
constexpr std::string_view demo_argument = "--demo";

// The first argument after the program's own path that does not begin with
// '-' names a story to open; an empty argument counts.
std::optional<std::string> story_argument(const std::vector<std::string>& arguments) {
    // Starting at 1 skips the program's path, and flags such as `--demo` are passed over, so
    // {"app", "--demo", "a.story"} yields "a.story".
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].starts_with('-')) return arguments[i];
    }
    return std::nullopt;
}

// Built-in images always decode; one that does not ends the process.
gfx::Texture upload_builtin(gfx::TextureService& textures, std::span<const std::uint8_t> png, std::string_view name,
                            bool mipmaps, const char* broken_message) {
    // A failed decode and a failed upload both print `broken_message` and abort, so the caller
    // always gets a usable texture.
    auto pixels = compositor::decode_image(png);
    if (!pixels) {
        std::fprintf(stderr, "%s\n", broken_message);
        std::abort();
    }
    auto texture = textures.upload({name, pixels->width, pixels->height, pixels->pixels, mipmaps});
    if (!texture) {
        std::fprintf(stderr, "%s\n", broken_message);
        std::abort();
    }
    return *texture;
}

}  // namespace

PlatformServices native_services() {
    return {std::make_unique<gfx::GlTextureBackend>(), platform::gtk_file_dialogs(), platform::gtk_image_clipboard()};
}

std::unique_ptr<AppState> AppState::create(platform::GuiContext& gui, const std::vector<std::string>& arguments,
                                           PlatformServices services) {
    auto state = std::make_unique<AppState>();
    // The clocks are copied first because `recovery_due`, `frame_time` and the overlay's start
    // time are all read from them further down.
    state->clocks = gui.clocks;
    fonts::install_fonts(ImGui::GetIO(), gui.ui_scale);
    motion::install_look_style(ImGui::GetStyle());
    // The scaling comes after `install_look_style`, so it multiplies the installed style's sizes
    // by `ui_scale`.
    ImGui::GetStyle().ScaleAllSizes(gui.ui_scale);
    // The texture service has to exist before either built-in image is uploaded.
    state->textures = std::make_unique<gfx::TextureService>(std::move(services.texture_backend));
    state->app_icon_texture = upload_builtin(*state->textures, builtin_images::app_icon(), "Inkvale icon", false,
                                             "bundled app icon");
    state->file_dialogs = std::move(services.file_dialogs);
    state->image_clipboard = std::move(services.image_clipboard);

    // Command line, first pass: `--demo` anywhere, the program's path included.
    if (std::ranges::find(arguments, demo_argument) != arguments.end()) {
        state->story = model::sample_story();
        // The demo story counts as unsaved and skips the start screen.
        state->dirty = true;
        state->start_screen = false;
    } else {
        state->story = model::new_story("Untitled story", 1600, 9600);
    }

    previews::start_preview_worker(state->previews);
    state->recovery_due = state->clocks.monotonic();
    state->frame_time = state->recovery_due;

    // Command line, second pass: the story to open replaces the prepared one.
    if (const auto path = story_argument(arguments)) story_file::open_story_path(*state, *path);

    recovery_ui::start_recovery_scan(*state, gui, false);

    state->settings_path = appearance::settings_file_path();
    // Without a settings path, the preferences stay at their defaults. A load failure also keeps
    // the defaults and puts the error's headline in the status line.
    if (state->settings_path) {
        if (auto loaded = appearance::load_preferences(*state->settings_path)) {
            state->preferences = *loaded;
        } else {
            state->status = "Settings could not be loaded: " + loaded.error().headline();
        }
    }
    // The snap settings are derived only after the preferences are loaded, so they follow the
    // loaded values, not the defaults.
    state->snap_settings = appearance::snap_settings_from(state->preferences);
    appearance::apply_appearance(*state);

    // Drawn at a fifth of its size: mipmaps keep its edges smooth.
    state->startup_overlay = StartupOverlay{
        upload_builtin(*state->textures, builtin_images::author_mark(), "Orlo author", true,
                       "Bundled author mark is PNG"),
        state->clocks.monotonic()};
    return state;
}

// Preferences are saved on every call. The glass renderer is released only if one exists and the
// caller says the GL context is current.
void AppState::shutdown(bool gl_context_current) {
    appearance::save_preferences(*this);
    if (gl_context_current && glass_renderer) glass::release_glass_renderer(*glass_renderer);
}

}  // namespace app
