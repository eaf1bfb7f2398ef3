#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/response.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The context menu of one of the character's images on the board, in the
// large view and on the strip.
void reference_context_menu(AppState& state, const context_ui::MenuPaint& paint, const motion::Response& owner,
                            std::uint64_t character_id, std::uint64_t image_id);

}  // namespace app::characters_ui
