/*
 * Measures and draws single lines in the interface font chosen for a point size. A line is centred
 * vertically on its anchor and shifted left by its full or half width for right and centre
 * anchors.
 */
#include "app/canvas/canvas_text.hpp"

#include <cfloat>

#include "app/fonts/ui_fonts.hpp"

namespace app::canvas {

ImVec2 text_size(float points, std::string_view text) {
    ImFont& font = *fonts::ui_font(points);
    // A wrap width of 0 keeps the text on one line.
    return font.CalcTextSizeA(font.FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

void paint_anchored_text(ImDrawList& painter, ImVec2 at, TextAnchor anchor, float points, ImU32 colour,
                         std::string_view text) {
    ImFont& font = *fonts::ui_font(points);
    const ImVec2 size = text_size(points, text);
    ImVec2 top_left{at.x, at.y - size.y * 0.5f};
    if (anchor == TextAnchor::RightCentre) top_left.x -= size.x;
    if (anchor == TextAnchor::Centre) top_left.x -= size.x * 0.5f;
    painter.AddText(&font, font.FontSize, top_left, colour, text.data(), text.data() + text.size());
}

}  // namespace app::canvas
