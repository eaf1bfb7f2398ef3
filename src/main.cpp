/*
 * Starts the app. It decodes the bundled icon, sets the window options and passes run_window a
 * factory that builds the AppState from the command-line arguments and the native services. The
 * exit status is 1 when the window cannot run.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "builtin_images.hpp"
#include "compositor/decode_image.hpp"
#include "platform/runner.hpp"

namespace {

constexpr int window_width = 1280;  // points
constexpr int window_height = 760;
constexpr int window_min_width = 1100;
constexpr int window_min_height = 720;

platform::IconPixels decode_icon() {
    auto decoded = compositor::decode_image(app::builtin_images::app_icon());
    if (!decoded) {
        std::fputs("The bundled Inkvale icon is valid PNG\n", stderr);
        std::abort();
    }
    // The decoded pixel buffer is moved into the icon rather than copied.
    return {static_cast<int>(decoded->width), static_cast<int>(decoded->height), std::move(decoded->pixels)};
}

}  // namespace

int main(int argc, char** argv) {
    // arguments lives until main returns, which is after run_window, so the lambda's capture by
    // reference stays valid.
    const std::vector<std::string> arguments(argv, argv + argc);

    platform::WindowOptions options;
    options.title = "Inkvale";
    options.app_name = "Inkvale";
    options.width = window_width;
    options.height = window_height;
    options.min_width = window_min_width;
    options.min_height = window_min_height;
    options.icon = decode_icon();

    const auto ran = platform::run_window(options, platform::Clocks::system(), [&](platform::GuiContext& gui) {
        return app::AppState::create(gui, arguments, app::native_services());
    });
    if (!ran) {
        std::fprintf(stderr, "Inkvale could not open its window: %s\n", ran.error().message().c_str());
        return 1;
    }
    return 0;
}
