#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <imgui.h>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/response.hpp"
#include "app/reference_ui/pinned_reference.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::reference_ui {

// True when the story holds image bytes for the asset and it has a size.
[[nodiscard]] bool asset_has_image(const AppState& state, std::uint64_t asset_id);

// Pins the asset's image in the reference window (zoom 1, no pan, not
// flipped), owned by the character when the image is one of its images.
// Nothing happens for an asset without an image.
void pin_reference(AppState& state, std::uint64_t asset_id, std::optional<std::uint64_t> character_id);

// The body of the "Reference" window: the pinned image's name. `close` and
// `show_asset` are its requests to the frame.
void pinned_reference_window(const std::vector<std::uint64_t>& candidates, PinnedReference& pin, AppState& state,
                             bool& close, ImVec2 max_size, std::optional<std::uint64_t>& show_asset);

// The window's right-click menu: "Fit image", "Flip horizontal", "Close reference".
void pinned_reference_context_menu(const motion::Response& window, AppState& state, const context_ui::MenuPaint& paint,
                                   bool& close);

}  // namespace app::reference_ui
