/*
 * Draws a valid preview texture with premultiplied blending between the begin and end calls. When
 * the texture is absent or invalid, it draws a centred ellipsis instead.
 */
#include "app/previews/paint_texture_or_placeholder.hpp"

#include <string_view>

#include "app/fonts/ui_fonts.hpp"
#include "app/gfx/premultiplied.hpp"

namespace app::previews {

void paint_texture_or_placeholder(ImDrawList& painter, const std::optional<gfx::Texture>& texture, ImVec2 min,
                                  ImVec2 max) {
    if (texture && texture->valid()) {
        gfx::begin_premultiplied(painter);
        gfx::add_premultiplied_image(painter, texture->imgui_id(), min, max);
        gfx::end_premultiplied(painter);
        return;
    }
    constexpr std::string_view waiting = "…";
    constexpr float points = 14.0f;
    ImFont* font = fonts::ui_font(points);
    // The text is measured first, with no width limit and no wrapping, so the ellipsis can be
    // centred on both axes.
    const ImVec2 size = font->CalcTextSizeA(points, FLT_MAX, 0.0f, waiting.data(), waiting.data() + waiting.size());
    const ImVec2 at{(min.x + max.x - size.x) * 0.5f, (min.y + max.y - size.y) * 0.5f};
    painter.AddText(font, points, at, IM_COL32(157, 163, 173, 255), waiting.data(), waiting.data() + waiting.size());
}

}  // namespace app::previews
