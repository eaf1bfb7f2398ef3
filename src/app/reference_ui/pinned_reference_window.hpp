#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

// The body of the "Reference" window: the toolbar, the image's name and the
// image area, at most `max_height` tall with the window's other rows.
// `close` and `dropped` (a library asset dropped on the image) are its
// requests to the frame.
void pinned_reference_window(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                             PinnedReference& pin, const std::vector<std::uint64_t>& images, float max_height,
                             bool& close, std::optional<std::uint64_t>& dropped);

// The toolbar: "‹", the position and "›" when the list holds several images,
// "Fit", and the "Reference actions" button at the right end.
void pinned_reference_toolbar(AppState& state, const context_ui::MenuPaint& paint, PinnedReference& pin,
                              const std::vector<std::uint64_t>& images, bool& close);

// The 30-point "Reference actions" button, which opens reference_menu.
motion::Response reference_header(AppState& state, const context_ui::MenuPaint& paint, PinnedReference& pin,
                                  bool& close);

// "Fit image", "Flip horizontal", "Copy image", "Open sheet" (with an owner)
// and "Close reference", which sets `close`.
void reference_menu(AppState& state, const context_ui::MenuPaint& paint, PinnedReference& pin, bool& close);

// Opens reference_menu on a right click anywhere on the window.
void pinned_reference_context_menu(AppState& state, const context_ui::MenuPaint& paint, const motion::Response& window,
                                   PinnedReference& pin, bool& close);

}  // namespace app::reference_ui
