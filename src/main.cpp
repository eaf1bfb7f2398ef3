#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "builtin_images.hpp"
#include "compositor/decode_image.hpp"
#include "platform/runner.hpp"

namespace {

constexpr int window_width = 1280;  // points
constexpr int window_height = 760;
constexpr int window_min_width = 1100;
constexpr int window_min_height = 720;

// What the command line asks to open: `--demo` anywhere (the program's own
// path included) prepares the sample story; the first later argument that
// does not begin with '-' (an empty one counts) is a story to open.
struct CommandLine {
    bool demo = false;
    std::optional<std::string> story_path;
};

CommandLine read_command_line(int argc, char** argv) {
    CommandLine command_line;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--demo") command_line.demo = true;
        if (i > 0 && !command_line.story_path && !argument.starts_with('-')) command_line.story_path = argument;
    }
    return command_line;
}

platform::IconPixels decode_icon() {
    auto decoded = compositor::decode_image(app::builtin_images::app_icon());
    if (!decoded) {
        std::fputs("The bundled Inkvale icon is valid PNG\n", stderr);
        std::abort();
    }
    return {static_cast<int>(decoded->width), static_cast<int>(decoded->height), std::move(decoded->pixels)};
}

// Stands in for the application object until it exists: the window opens,
// shows an empty frame and closes when asked.
class EmptyApplication final : public platform::ApplicationHooks {
public:
    explicit EmptyApplication(CommandLine command_line) : command_line_(std::move(command_line)) {}
    void update_frame(platform::GuiContext&, const platform::FrameInfo&) override {}

private:
    CommandLine command_line_;
};

}  // namespace

int main(int argc, char** argv) {
    CommandLine command_line = read_command_line(argc, argv);

    platform::WindowOptions options;
    options.title = "Inkvale";
    options.app_name = "Inkvale";
    options.width = window_width;
    options.height = window_height;
    options.min_width = window_min_width;
    options.min_height = window_min_height;
    options.icon = decode_icon();

    const auto ran = platform::run_window(options, platform::Clocks::system(), [&](platform::GuiContext&) {
        return std::make_unique<EmptyApplication>(std::move(command_line));
    });
    if (!ran) {
        std::fprintf(stderr, "Inkvale could not open its window: %s\n", ran.error().message().c_str());
        return 1;
    }
    return 0;
}
