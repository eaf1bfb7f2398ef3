#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/error.hpp"

namespace compositor::lettering {

using GlyphId = std::uint16_t;

// A point of a glyph outline in font units, y growing upwards.
struct FontPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const FontPoint&, const FontPoint&) = default;
};

enum class SegmentKind : std::uint8_t { Line, Quad, Cubic };

// One piece of a closed glyph contour. `control1` is used by Quad and Cubic
// segments, `control2` by Cubic ones only.
struct OutlineSegment {
    SegmentKind kind = SegmentKind::Line;
    FontPoint from;
    FontPoint control1;
    FontPoint control2;
    FontPoint to;

    friend bool operator==(const OutlineSegment&, const OutlineSegment&) = default;
};

// The control box of a glyph outline, font units.
struct GlyphBox {
    float x_min = 0.0f;
    float y_min = 0.0f;
    float x_max = 0.0f;
    float y_max = 0.0f;

    friend bool operator==(const GlyphBox&, const GlyphBox&) = default;
};

// Everything the lettering needs from a TrueType face, extracted once at parse
// time into plain immutable tables. FreeType faces are not safe to share
// between threads; this is, so one instance serves every thread without locks.
class FontFace {
public:
    struct Tables;

    explicit FontFace(Tables tables);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Glyph of a character; 0 (the missing-glyph glyph) when the face has none.
    [[nodiscard]] GlyphId glyph_id(char32_t character) const;
    // Horizontal advance in font units; 0 for a glyph id the face does not have.
    [[nodiscard]] float advance(GlyphId glyph) const;
    // Pair kerning from the face's legacy `kern` table, font units; 0 without an entry.
    [[nodiscard]] float kerning(GlyphId first, GlyphId second) const;
    // Ascent (positive) and descent (negative) in font units.
    [[nodiscard]] float ascent() const;
    [[nodiscard]] float descent() const;
    // Font units to pixels for a text size of `size` pixels: the ascent-to-descent
    // extent becomes exactly `size` pixels.
    [[nodiscard]] float scale_for(float size) const;
    // The outline of a glyph as closed contours of segments; empty for a glyph
    // without contours (a space) or an id the face does not have.
    [[nodiscard]] std::span<const OutlineSegment> outline(GlyphId glyph) const;
    // The control box of the glyph's outline; all zero when it has none.
    [[nodiscard]] GlyphBox outline_box(GlyphId glyph) const;
    [[nodiscard]] std::size_t glyph_count() const;
    // True when the face has a `kern` table with at least one pair.
    [[nodiscard]] bool has_kerning() const;

private:
    std::unique_ptr<const Tables> tables_;
};

using SharedFontFace = std::shared_ptr<const FontFace>;

// Parses face 0 of a TrueType font file. The bytes need not outlive the call.
[[nodiscard]] base::Result<SharedFontFace> parse_font_face(std::span<const unsigned char> bytes);

}  // namespace compositor::lettering
