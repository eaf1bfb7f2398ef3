#pragma once

#include "app/glass/glass_geometry.hpp"
#include "app/glass/glass_renderer.hpp"

namespace app::glass {

// What one glass paint carries: the renderer, the corner radius in points
// and the frost strength (0 < strength <= 1).
struct GlassPaint {
    GlassRendererHandle renderer{};
    float radius = 0.0f;
    float strength = 0.65f;
};

// Blurs what is already drawn behind the surface and draws it back inside
// the surface's rounded rectangle. Runs in the middle of rendering, with the
// renderer's OpenGL context current, and leaves the OpenGL state as it found
// it. Draws nothing when there is nothing visible or the effect is not
// available; a failure marks the renderer unavailable for good.
void paint_glass_callback(const GlassPaint& paint, const PaintInfo& info);

}  // namespace app::glass
