/*
 * Reserves a square custom glyph for "↗" in an ImGui font atlas and later paints it as an
 * antialiased three-stroke arrow into the atlas's alpha texture. reserve_north_east_arrow must run
 * before the atlas is built and paint_north_east_arrow after it, with the returned DrawnArrow
 * tying the two through the rectangle index.
 */
#include "app/fonts/drawn_glyphs.hpp"

#include <algorithm>
#include <cmath>

namespace app::fonts {

namespace {

// Proportions against the baked pixel size, close to Lato's own: the arrow
// spans about the cap height, with Lato's stem weight and side bearings.
constexpr float arrow_box_share = 0.5f;
// For pixels = 20 these give a 10-pixel box, a 2-pixel bearing on each side and a 1.6-pixel
// stroke.
constexpr float bearing_share = 0.08f;
constexpr float stroke_share_of_box = 0.16f;
constexpr float head_share_of_span = 0.55f;

struct Point {
    float x;
    float y;
};

// Projects p onto segment ab, clamping the projection to the segment's ends, and returns the
// distance to that nearest point.
float distance_to_segment(Point p, Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

DrawnArrow reserve_north_east_arrow(ImFontAtlas& atlas, ImFont* font, float pixels) {
    // The box is at least 5 pixels square: pixels = 20 gives lround(10) = 10.
    const int side = std::max(5, static_cast<int>(std::lround(pixels * arrow_box_share)));
    const float bearing = std::round(pixels * bearing_share);
    // The advance is the box plus a bearing on both sides, for example 10 + 2 × 2 = 14; the glyph
    // is offset by one bearing.
    const int index = atlas.AddCustomRectFontGlyph(font, north_east_arrow, side, side,
                                                   static_cast<float>(side) + 2.0f * bearing, ImVec2(bearing, 0.0f));
    return {font, index};
}

void paint_north_east_arrow(ImFontAtlas& atlas, const DrawnArrow& arrow) {
    const ImFontAtlasCustomRect& rect = *atlas.GetCustomRectByIndex(arrow.rect_index);
    const float side = rect.Width;
    const float stroke = std::max(1.0f, side * stroke_share_of_box);
    // Keeps the half-stroke and half a pixel of fade inside the box: stroke 1.6 gives inset 1.3.
    const float inset = stroke * 0.5f + 0.5f;
    const Point tip{side - inset, inset};
    const Point tail{inset, side - inset};
    // Each arrowhead arm is 55% of the diagonal's span: for side 10 and inset 1.3 that is 7.4 ×
    // 0.55 ≈ 4.07.
    const float head = (side - 2.0f * inset) * head_share_of_span;
    const Point head_left{tip.x - head, tip.y};
    const Point head_down{tip.x, tip.y + head};
    for (int y = 0; y < rect.Height; ++y) {
        unsigned char* row = atlas.TexPixelsAlpha8 + static_cast<std::size_t>(rect.Y + y) * atlas.TexWidth + rect.X;
        for (int x = 0; x < rect.Width; ++x) {
            const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float distance =
                std::min({distance_to_segment(centre, tail, tip), distance_to_segment(centre, head_left, tip),
                          distance_to_segment(centre, head_down, tip)});
            // Full coverage within half a stroke of the nearest segment, fading linearly to zero
            // over the next pixel.
            const float coverage = std::clamp(stroke * 0.5f + 0.5f - distance, 0.0f, 1.0f);
            row[x] = static_cast<unsigned char>(std::lround(coverage * 255.0f));
        }
    }
    // The rectangle was registered as a glyph hanging from the line top; stand
    // it on the baseline, where ImGui puts the rasterised glyphs.
    const float baseline = std::round(arrow.font->Ascent);
    // Every glyph with this code point is moved, as the atlas may hold one per font.
    for (ImFontGlyph& glyph : arrow.font->Glyphs) {
        if (glyph.Codepoint != north_east_arrow) continue;
        glyph.Y0 += baseline - side;
        glyph.Y1 += baseline - side;
    }
}

}  // namespace app::fonts
