#pragma once

#include <cstdint>

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::startup_ui {

// The overlay's alphas at an opacity: the background floor(255 x), the rings
// floor(14 x), the author mark and the texts floor(255 x + 0.5), each 0..255.
struct OverlayAlphas {
    std::uint8_t background = 0;
    std::uint8_t rings = 0;
    std::uint8_t content = 0;

    friend bool operator==(const OverlayAlphas&, const OverlayAlphas&) = default;
};

[[nodiscard]] OverlayAlphas overlay_alphas(float opacity);

// The splash with the author mark, painted over everything at `opacity`
// (0..1); nothing without the author-mark texture.
void paint_startup_overlay(AppState& state, platform::GuiContext& gui, float opacity);

}  // namespace app::startup_ui
