#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compositor/lettering/font_face.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"

namespace compositor::lettering {

// One wrapped line: its words joined by single spaces (control characters
// removed) and its pen advance in pixels, kerning and inner spaces included.
struct WrappedLine {
    std::string text;
    float width = 0.0f;

    friend bool operator==(const WrappedLine&, const WrappedLine&) = default;
};

// Breaks prepared text (see prepare_text) into lines no wider than max_width
// pixels at the given text size: paragraphs at line feeds, words at white
// space, and words wider than a line between characters. Never empty.
[[nodiscard]] std::vector<WrappedLine> wrap_lines(std::string_view text, model::LetteringFont font, float size,
                                                  float max_width);

// The lines of a text layer's text at a text width: prepared for its style
// (prepare_text), then wrapped. The overflow test and drawing take their
// lines from here, and fitting wraps its chosen width the same way, so a
// measured bubble draws exactly as measured.
[[nodiscard]] std::vector<WrappedLine> text_layer_lines(const model::Text& text, float text_width);

// The plain advance sum of every character of a text (no kerning, nothing
// skipped), in pixels; the legacy plain-text lettering measures with it.
[[nodiscard]] float run_width(std::string_view text, const FontFace& face, float size);

// A glyph of a line with the pen position at which it is drawn.
struct PlacedGlyph {
    GlyphId glyph = 0;
    float pen = 0.0f;

    friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

// The glyphs of one wrapped line and their pen positions, starting at
// pen_start and moving by kerning (after the first glyph) and advance, both
// times glyph_scale (font units to output pixels): the same pen walk that
// wrap_lines measured.
[[nodiscard]] std::vector<PlacedGlyph> place_line_glyphs(std::string_view line_text, const FontFace& face,
                                                         float glyph_scale, float pen_start);

}  // namespace compositor::lettering
