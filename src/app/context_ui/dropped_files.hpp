#pragma once

#include <filesystem>

#include "platform/input_record.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// A story file has the extension "inkv" in any ASCII case.
[[nodiscard]] bool is_story_file(const std::filesystem::path& path);

// Opens dropped story files and imports dropped images, in the order they came.
void handle_dropped_files(AppState& state, const platform::InputRecord& input);

}  // namespace app::context_ui
