#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/gfx/texture_service.hpp"
#include "app/previews/preview_state.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace platform {
struct GuiContext;
}

namespace app::previews {

// A colour whose red, green and blue are already multiplied by its alpha.
struct PremultipliedRgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const PremultipliedRgba&, const PremultipliedRgba&) = default;
};

// A straight colour at a layer's opacity: f = clamp(alpha / 255 x opacity,
// 0, 1); every channel times f, rounded half away from zero, alpha 255 x f.
[[nodiscard]] PremultipliedRgba premultiplied_layer_colour(model::Rgba colour, float opacity);

// Paints one layer of a chapter whose top-left corner lies at `origin` on
// screen, `zoom` points per chapter pixel, clipped to the draw list's clip
// rectangle. Images and lettered text come from preview textures (a
// placeholder shows while one is being prepared); strokes, shapes and effects
// are drawn directly. Visibility is the caller's business; text layers come
// as render copies carrying their cluster neighbours.
void paint_layer(PreviewState& previews, const ::story_file::ImageStore& images, const platform::GuiContext& gui,
                 ImDrawList& painter, const model::Layer& layer, ImVec2 origin, float zoom);

}  // namespace app::previews
