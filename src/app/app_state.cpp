#include "app/app_state.hpp"

#include <algorithm>
#include <string_view>

#include "app/appearance/settings_file.hpp"
#include "app/previews/preview_service.hpp"
#include "app/recovery_ui/recovery_schedule.hpp"
#include "app/story_file/file_requests.hpp"
#include "model/new_story.hpp"
#include "model/sample_story.hpp"

namespace app {

namespace {

constexpr std::string_view demo_argument = "--demo";

// The first argument after the program's own path that does not begin with
// '-' names a story to open; an empty argument counts.
std::optional<std::string> story_argument(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].starts_with('-')) return arguments[i];
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<AppState> AppState::create(platform::GuiContext& gui, const std::vector<std::string>& arguments) {
    auto state = std::make_unique<AppState>();
    state->clocks = gui.clocks;

    // Command line, first pass: `--demo` anywhere, the program's path included.
    if (std::ranges::find(arguments, demo_argument) != arguments.end()) {
        state->story = model::sample_story();
        state->dirty = true;
        state->start_screen = false;
    } else {
        state->story = model::new_story("Untitled story", 1600, 9600);
    }

    previews::start_preview_worker(state->previews, gui);
    state->recovery_due = state->clocks.monotonic();
    state->frame_time = state->recovery_due;

    // Command line, second pass: the story to open replaces the prepared one.
    if (const auto path = story_argument(arguments)) {
        if (auto opened = story_file::open_story_path(*state, *path); !opened) {
            state->error_message = opened.error().message();
        }
    }

    recovery_ui::start_recovery_scan(*state, false);

    state->settings_path = appearance::settings_file_path();
    if (state->settings_path) {
        if (auto loaded = appearance::load_preferences(*state->settings_path)) {
            state->preferences = *loaded;
        } else {
            state->status = "Settings could not be loaded: " + loaded.error().headline();
        }
    }
    state->snap_settings = appearance::snap_settings_from(state->preferences);
    appearance::apply_appearance(*state);

    state->startup_overlay = StartupOverlay{nullptr, state->clocks.monotonic()};
    return state;
}

void AppState::shutdown(bool gl_context_current) {
    appearance::save_preferences(*this);
    static_cast<void>(gl_context_current);
}

}  // namespace app
