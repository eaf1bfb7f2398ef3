#pragma once

#include <cstdint>
#include <optional>

#include "model/values.hpp"

namespace app {
struct AppState;
}

namespace app::import_images {

// A clipboard image: each side at most this, and at most max_paste_pixels in all.
inline constexpr std::uint32_t max_paste_side = 16'384;
inline constexpr std::uint64_t max_paste_pixels = 40'000'000;

// Imports the clipboard's image as a PNG named "Pasted image", placed at
// `point` (chapter pixels) or at the default spot where the tab places images.
void paste_image(AppState& state, std::optional<model::Point> point);

}  // namespace app::import_images
