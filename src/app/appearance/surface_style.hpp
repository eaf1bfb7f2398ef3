#pragma once

#include <optional>

#include "app/appearance/color.hpp"
#include "app/glass/glass_renderer.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::appearance {

// The look of surfaces that screens read each frame: glass (blurred, tinted)
// or solid, and the frost strength. Kept in the widgets' memory under
// "inkvale_surface_style".
struct SurfaceStyle {
    glass::GlassRendererHandle renderer{};
    float strength = 0.65f;
    bool glass_enabled = true;
};

// The stored style with a new handle to the same renderer; none before one
// was stored.
[[nodiscard]] std::optional<SurfaceStyle> surface_style(const ui_memory::UiMemory& memory);
void set_surface_style(ui_memory::UiMemory& memory, SurfaceStyle style);

// The tint of every glass surface: (34, 39, 49) at alpha 178, premultiplied.
[[nodiscard]] constexpr Color glass_tint() { return {27, 32, 40, 178}; }

}  // namespace app::appearance
