#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// Whether the library image menu counts the asset as having an image: a size
// and bytes in the image store.
[[nodiscard]] bool library_asset_has_image(const AppState& state, std::uint64_t asset_id);

// The menu of an image or background asset: "Place", "Copy image", "Pin
// reference", "Copy prompt" and, for a background, "Move to". Draws nothing
// when the story no longer holds the asset.
void library_image_menu(AppState& state, const MenuPaint& paint, std::uint64_t asset_id);

}  // namespace app::context_ui
