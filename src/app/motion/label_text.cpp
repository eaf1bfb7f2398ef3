#include "app/motion/label_text.hpp"

#include <algorithm>
#include <cfloat>

#include "app/fonts/ui_fonts.hpp"

namespace app::motion {

namespace {

constexpr std::string_view ellipsis = "…";

// The interface font baked for the size, with the size it is drawn at: the
// points times the UI scale the font was baked with.
struct SizedFont {
    ImFont& font;
    float pixels;
};

SizedFont font_for(float points) {
    ImFont& font = *fonts::ui_font(points);
    return {font, points * font.FontSize / fonts::baked_ui_points(points)};
}

ImVec2 measure(const SizedFont& font, std::string_view text, float wrap_width) {
    return font.font.CalcTextSizeA(font.pixels, FLT_MAX, wrap_width, text.data(), text.data() + text.size());
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest prefix, ending on a character boundary, that fits `room`.
// ImGui 1.86 sets text without kerning, so widths add up character by character.
std::size_t fitting_prefix(const SizedFont& font, std::string_view text, float room) {
    std::size_t fits = 0;
    float used = 0.0f;
    std::size_t start = 0;
    for (std::size_t end = 1; end <= text.size(); ++end) {
        if (end < text.size() && is_continuation_byte(text[end])) continue;
        used += measure(font, text.substr(start, end - start), 0.0f).x;
        if (used > room) break;
        fits = end;
        start = end;
    }
    return fits;
}

}  // namespace

float text_points(TextStyle style) {
    switch (style) {
        case TextStyle::Body:
            return 14.0f;
        case TextStyle::Button:
            return 13.0f;
        case TextStyle::Heading:
            return 22.0f;
        case TextStyle::Small:
            return 9.0f;
        case TextStyle::Monospace:
            return 12.0f;
    }
    return 14.0f;
}

LaidOutText lay_out_text(std::string_view text, float points, TextWrap wrap, float width) {
    const SizedFont font = font_for(points);
    LaidOutText laid{.text = text, .points = points, .shown_bytes = text.size()};
    const float limit = std::max(width, 0.0f);
    switch (wrap) {
        case TextWrap::Extend:
            laid.size = measure(font, text, 0.0f);
            break;
        case TextWrap::Wrap:
            // ImGui treats a wrap width of 0 as no wrapping; the narrowest
            // positive width breaks after every word instead.
            laid.wrap_width = std::max(limit, 1.0f);
            laid.size = measure(font, text, laid.wrap_width);
            break;
        case TextWrap::Truncate:
            laid.size = measure(font, text, 0.0f);
            if (laid.size.x > limit) {
                // Too narrow for even the ellipsis: nothing shows.
                const float ellipsis_width = measure(font, ellipsis, 0.0f).x;
                laid.ellipsis = ellipsis_width <= limit;
                laid.shown_bytes = laid.ellipsis ? fitting_prefix(font, text, limit - ellipsis_width) : 0;
                laid.size.x =
                    laid.ellipsis ? measure(font, text.substr(0, laid.shown_bytes), 0.0f).x + ellipsis_width : 0.0f;
            }
            break;
    }
    return laid;
}

void paint_text(ImDrawList& draw_list, ImVec2 position, const LaidOutText& text, appearance::Color color) {
    const SizedFont font = font_for(text.points);
    const ImU32 colour = appearance::to_imgui_color(color);
    const std::string_view shown = text.text.substr(0, text.shown_bytes);
    draw_list.AddText(&font.font, font.pixels, position, colour, shown.data(), shown.data() + shown.size(),
                      text.wrap_width);
    if (text.ellipsis) {
        const float after = measure(font, shown, 0.0f).x;
        draw_list.AddText(&font.font, font.pixels, {position.x + after, position.y}, colour, ellipsis.data(),
                          ellipsis.data() + ellipsis.size());
    }
}

}  // namespace app::motion
