#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/values.hpp"

namespace app {
struct AppState;
}

namespace app::import_images {

// The one road in for imported, dropped and pasted images; the open library
// tab decides what the image becomes (a character or group reference, or a
// new asset of the tab's kind). With `place`, a new asset is also put on the
// active chapter, at `point` (chapter pixels) when given. Results go to the
// status line, failures to the error window.
void add_image_bytes(AppState& state, std::vector<std::uint8_t> bytes, std::string name, bool place,
                     std::optional<model::Point> point);

}  // namespace app::import_images
