#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// The menu of one image of a character: "Place", "Copy image", "Pin
// reference", "Copy sheet", "Save sheet…" and, for an extra reference (not
// the character's own image), "Remove reference". Draws nothing unless the
// id names a Character asset whose images include the image.
void character_reference_menu(AppState& state, const MenuPaint& paint, std::uint64_t character_id,
                              std::uint64_t image_id);

}  // namespace app::context_ui
