/*
 * Greedy line wrapping in pixel widths for one font and size. Each paragraph is cut into words,
 * and each word is measured with advances and kerning. A word joins the current line after a space
 * if the space and the word still fit; otherwise a new line starts. A word wider than the line is
 * broken between characters. Every paragraph ends its last line. place_line_glyphs then turns a
 * line's text into pen positions using the same advance-plus-kerning rule.
 */
#include "compositor/lettering/line_wrapping.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/text_preparation.hpp"
#include "compositor/lettering/text_segmentation.hpp"

namespace compositor::lettering {

namespace {

// The line being filled while wrapping one paragraph.
struct LineInProgress {
    std::string text;
    float width = 0.0f;
    std::optional<GlyphId> previous;
};

struct WordMeasure {
    float width = 0.0f;  // the widest the running pen got
    std::optional<GlyphId> first;
};

// Width is the largest running pen value, so negative kerning at the end of a word cannot shrink
// its measured width below an earlier point.
WordMeasure measure_word(std::string_view word, const FontFace& face, float s) {
    WordMeasure measure;
    float running = 0.0f;
    std::optional<GlyphId> previous;
    for_each_char(word, [&](char32_t c, std::string_view) {
        if (is_control(c)) return;
        const GlyphId glyph = face.glyph_id(c);
        running += s * face.advance(glyph);
        if (previous) running += s * face.kerning(*previous, glyph);
        measure.width = std::max(measure.width, running);
        if (!measure.first) measure.first = glyph;
        previous = glyph;
    });
    return measure;
}

}  // namespace

std::vector<WrappedLine> wrap_lines(std::string_view text, model::LetteringFont font, float size, float max_width) {
    // Widths below 1, and NaN, become 1; since a line always takes at least one character, each
    // character then gets its own line.
    if (!(max_width >= 1.0f)) max_width = 1.0f;
    const FontFace& face = *font_for(font);
    const float s = face.scale_for(size);
    const GlyphId space = face.glyph_id(U' ');
    std::vector<WrappedLine> lines;
    LineInProgress line;
    const auto finish_line = [&lines, &line] {
        lines.push_back({std::move(line.text), line.width});
        line = LineInProgress{};
    };
    for (const std::string_view paragraph : split_paragraphs(text)) {
        for_each_word(paragraph, [&](std::string_view word) {
            const WordMeasure measure = measure_word(word, face, s);
            if (!line.text.empty()) {
                // The line is non-empty here, so previous is set. The space is charged with its
                // own advance plus kerning from the line's last glyph; kerning from the space into
                // the word is added next.
                const float space_width = s * face.advance(space) + s * face.kerning(*line.previous, space);
                float candidate = measure.width + space_width;
                if (measure.first) candidate += s * face.kerning(space, *measure.first);
                candidate += line.width;
                if (candidate <= max_width) {
                    line.text += ' ';
                    line.width += space_width;
                    line.previous = space;
                } else {
                    // A word that does not fit starts a fresh line without the space, and that
                    // line has no previous glyph.
                    finish_line();
                }
            }
            for_each_char(word, [&](char32_t c, std::string_view bytes) {
                if (is_control(c)) return;
                const GlyphId glyph = face.glyph_id(c);
                float added = s * face.advance(glyph);
                if (line.previous) added += s * face.kerning(*line.previous, glyph);
                // A character that does not fit breaks the word here. On the new line it is
                // re-measured without kerning, since no previous glyph remains.
                if (!line.text.empty() && line.width + added > max_width) {
                    finish_line();
                    added = s * face.advance(glyph);
                }
                line.text += bytes;
                line.width += added;
                line.previous = glyph;
            });
        });
        // Ends the paragraph's last line; a paragraph without words still yields one empty line of
        // width 0.
        finish_line();
    }
    return lines;
}

std::vector<WrappedLine> text_layer_lines(const model::Text& text, float text_width) {
    return wrap_lines(prepare_text(text.text, text.style), text.style.font, text.size, text_width);
}

// Sums advances only: unlike wrap_lines, it adds no kerning and does not skip control characters.
float run_width(std::string_view text, const FontFace& face, float size) {
    const float s = face.scale_for(size);
    float width = 0.0f;
    for_each_char(text, [&](char32_t c, std::string_view) { width += s * face.advance(face.glyph_id(c)); });
    return width;
}

std::vector<PlacedGlyph> place_line_glyphs(std::string_view line_text, const FontFace& face, float glyph_scale,
                                           float pen_start) {
    std::vector<PlacedGlyph> placed;
    float pen = pen_start;
    std::optional<GlyphId> previous;
    for_each_char(line_text, [&](char32_t c, std::string_view) {
        if (is_control(c)) return;
        const GlyphId glyph = face.glyph_id(c);
        // Kerning is applied before the glyph is placed, so each recorded pen position already
        // includes the pair adjustment.
        if (previous) pen += face.kerning(*previous, glyph) * glyph_scale;
        placed.push_back({glyph, pen});
        pen += face.advance(glyph) * glyph_scale;
        previous = glyph;
    });
    return placed;
}

}  // namespace compositor::lettering
