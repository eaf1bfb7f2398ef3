#pragma once

#include <filesystem>
#include <optional>

#include "model/values.hpp"

namespace app {
struct AppState;
}

namespace app::import_images {

// Asks for image files and imports each in the chosen order, placing none.
void import_images_dialog(AppState& state);

// Imports one image file (at most 64 MiB) through add_image_bytes, named by
// its file name. Callers pass `place` exactly when they pass a point.
void import_image_file(AppState& state, const std::filesystem::path& path, bool place,
                       std::optional<model::Point> point);

}  // namespace app::import_images
