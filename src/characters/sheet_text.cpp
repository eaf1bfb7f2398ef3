/*
 * Draws single lines of caption text onto reference sheets with one built-in face: sheet_font
 * parses it once, and draw_sheet_text walks the UTF-8 text, places glyphs with kerning and
 * advances, rasterises each and blends its coverage into the sheet in the ink colour.
 */
#include "characters/sheet_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "base/saturating_cast.hpp"
#include "base/utf8.hpp"
#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/glyph_raster.hpp"
#include "model/lettering.hpp"

namespace characters {

namespace {

namespace lettering = compositor::lettering;

// C0 controls, DEL and C1 controls; they are drawn as spaces, so a newline only leaves a gap on
// the one line.
bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

std::uint8_t mix(std::uint8_t ink, std::uint8_t old, float coverage) {
    // Linear blend by coverage: ink 33 over 255 at coverage 0.5 gives round(16.5 + 127.5) = 144.
    const float value = std::round(static_cast<float>(ink) * coverage + static_cast<float>(old) * (1.0f - coverage));
    return base::saturating_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

const lettering::FontFace& sheet_font() {
    // Parsed apart from the lettering font set: the sheet needs only this face.
    static const lettering::SharedFontFace face = [] {
        base::Result<lettering::SharedFontFace> parsed =
            lettering::parse_font_face(lettering::stored_font_bytes(model::LetteringFont::Karla));
        if (!parsed) {
            std::fputs("bundled font\n", stderr);
            std::abort();
        }
        return std::move(*parsed);
    }();
    return *face;
}

void draw_sheet_text(compositor::RgbaBitmap& sheet, std::string_view text, float x, float y, float size,
                     float max_width) {
    const lettering::FontFace& face = sheet_font();
    const float scale = face.scale_for(size);
    // y is the top of the line, so the baseline sits one scaled ascent below it.
    const float baseline = y + face.ascent() * scale;
    const float right = x + max_width;
    const lettering::PixelWindow window{0, 0, sheet.width, sheet.height};

    float caret = x;
    std::optional<lettering::GlyphId> previous;
    std::size_t offset = 0;
    // At most max_sheet_text_characters code points are read, however wide the space.
    for (std::size_t count = 0; count < max_sheet_text_characters && offset < text.size(); ++count) {
        const base::Utf8Char decoded = base::decode_utf8_at(text, offset);
        offset += decoded.length;
        const char32_t c = is_control(decoded.code_point) ? U' ' : decoded.code_point;
        const lettering::GlyphId glyph = face.glyph_id(c);
        // Kerning with the previous glyph moves the caret before the width check, so it counts
        // toward the limit.
        if (previous) caret += face.kerning(*previous, glyph) * scale;
        previous = glyph;
        const float next = caret + face.advance(glyph) * scale;
        // The first glyph that would pass the right limit ends the whole line, not just that
        // glyph.
        if (next > right) return;

        const lettering::GlyphRaster raster =
            lettering::rasterize_glyph(face.outline(glyph), face.outline_box(glyph), scale, {caret, baseline}, window);
        lettering::for_each_covered(raster, [&](std::int64_t px, std::int64_t py, float coverage) {
            // Coverage can fall outside the sheet; such pixels are skipped, and alpha is never
            // touched.
            if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) return;
            const float c = std::min(coverage, 1.0f);
            const auto pixel = sheet.pixel(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py));
            pixel[0] = mix(sheet_ink.r, pixel[0], c);
            pixel[1] = mix(sheet_ink.g, pixel[1], c);
            pixel[2] = mix(sheet_ink.b, pixel[2], c);
        });
        caret = next;
    }
}

}  // namespace characters
