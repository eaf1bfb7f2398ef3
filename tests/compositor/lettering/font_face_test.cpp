/*
 * Checks the built-in font parser against FreeType, through ReferenceFace, for every lettering
 * font: metrics, character-to-glyph mapping, advances, outlines and kerning. parse_font_face must
 * also refuse empty, garbage and truncated input. Kerning support is tested on a copy of the
 * stored Lato file with a hand-built kern table spliced into its table directory by the byte
 * helpers below.
 */
#include "compositor/lettering/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/reference_face.hpp"
#include "model/enum_names.hpp"

namespace compositor::lettering {
namespace {

using lettering_test::ReferenceFace;

// Runs each TEST_P once per entry of all_lettering_fonts, named after the font.
class EveryFont : public ::testing::TestWithParam<model::LetteringFont> {};

INSTANTIATE_TEST_SUITE_P(Fonts, EveryFont, ::testing::ValuesIn(model::all_lettering_fonts),
                         [](const auto& info) { return std::string(model::to_string(info.param)); });

// scale_for maps the ascent-to-descent span in font units onto the requested size, so (ascent -
// descent) x scale_for(38) = 38.
TEST_P(EveryFont, SizeIsTheAscentToDescentExtent) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    EXPECT_EQ(face.ascent(), reference.ascent());
    EXPECT_EQ(face.descent(), reference.descent());
    EXPECT_GT(face.ascent(), 0.0f);
    EXPECT_LT(face.descent(), 0.0f);
    for (const float size : {1.0f, 12.0f, 38.0f, 76.0f, 500.0f}) {
        EXPECT_FLOAT_EQ((face.ascent() - face.descent()) * face.scale_for(size), size);
        EXPECT_FLOAT_EQ(face.scale_for(size), reference.scale(size));
    }
}

TEST_P(EveryFont, GlyphsAndAdvancesAreThoseOfTheFile) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    EXPECT_EQ(face.glyph_count(), static_cast<std::size_t>(reference.face()->num_glyphs));
    // Covers ASCII letters, digits and punctuation, accented letters, a no-break space, dashes,
    // curly quotes, an ellipsis, a minus sign, a euro sign and an emoji.
    const std::u32string sample = U"Aa Zz09!?.,'\"\u00DF\u00E9\u00A0\u2014\u2019\u201C\u2026\u2212\u20AC\U0001F600";
    for (const char32_t c : sample) {
        EXPECT_EQ(face.glyph_id(c), reference.glyph(c)) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(face.advance(face.glyph_id(c)), reference.advance(c)) << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(face.glyph_id(U'\U0001F600'), 0) << "no lettering face has emoji";
}

TEST_P(EveryFont, OutlinesAreThoseOfTheFile) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    for (const char32_t c : {U'o', U'A', U'g', U'?'}) {
        const GlyphId glyph = face.glyph_id(c);
        // Loads the glyph unscaled and unhinted, so FreeType's control box is in the same font
        // units as outline_box.
        ASSERT_EQ(FT_Load_Glyph(reference.face(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        FT_BBox box{};
        FT_Outline_Get_CBox(&reference.face()->glyph->outline, &box);
        const GlyphBox ours = face.outline_box(glyph);
        EXPECT_EQ(ours.x_min, static_cast<float>(box.xMin));
        EXPECT_EQ(ours.y_min, static_cast<float>(box.yMin));
        EXPECT_EQ(ours.x_max, static_cast<float>(box.xMax));
        EXPECT_EQ(ours.y_max, static_cast<float>(box.yMax));
        const auto segments = face.outline(glyph);
        ASSERT_FALSE(segments.empty());
        // Each contour is closed: the segments chain end to start and every
        // contour returns to where it began.
        FontPoint contour_start = segments.front().from;
        // When a segment returns to its contour's start, the next segment opens a new contour.
        // Otherwise consecutive segments must share their end and start points.
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            if (segments[i].to == contour_start) {
                contour_start = segments[i + 1].from;
                continue;
            }
            EXPECT_EQ(segments[i].to, segments[i + 1].from);
        }
        EXPECT_EQ(segments.back().to, contour_start);
    }
    // A space has an advance but no outline segments.
    EXPECT_TRUE(face.outline(face.glyph_id(U' ')).empty());
}

// Characters missing from the font map to glyph 0, with that glyph's own advance. Its outline is
// empty exactly when FreeType reports no contours for it.
TEST_P(EveryFont, MissingCharacterUsesGlyphZero) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    EXPECT_EQ(face.glyph_id(U'\U0001F600'), 0);
    EXPECT_EQ(face.advance(0), reference.advance_of_glyph(0));
    ASSERT_EQ(FT_Load_Glyph(reference.face(), 0, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    EXPECT_EQ(face.outline(0).empty(), reference.face()->glyph->outline.n_contours == 0);
}

// None of the stored fonts has a kern table, so every pair, even A-V, kerns by 0.
TEST_P(EveryFont, HasNoPairKerningWithoutAKernTable) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    EXPECT_FALSE(FT_HAS_KERNING(reference.face()));
    EXPECT_FALSE(face.has_kerning());
    EXPECT_EQ(face.kerning(face.glyph_id(U'A'), face.glyph_id(U'V')), 0.0f);
}

// Beyond the end of the outline tables and the advance table nothing is read.
TEST(FontFace, UnknownGlyphIdsHaveNothing) {
    const FontFace& face = *font_for(model::LetteringFont::Lato);
    const auto beyond = static_cast<GlyphId>(face.glyph_count());
    EXPECT_EQ(face.advance(beyond), 0.0f);
    EXPECT_TRUE(face.outline(beyond).empty());
    EXPECT_EQ(face.outline_box(beyond), GlyphBox{});
}

// An empty span, 4096 repeated bytes and the first 256 bytes of a real font are all refused.
TEST(FontFace, RefusesBytesThatAreNoFont) {
    EXPECT_FALSE(parse_font_face({}).has_value());
    const std::vector<unsigned char> garbage(4096, 0x5A);
    EXPECT_FALSE(parse_font_face(garbage).has_value());
    const auto lato = stored_font_bytes(model::LetteringFont::Lato);
    EXPECT_FALSE(parse_font_face(lato.first(256)).has_value());
}

// --- A font with a legacy kern table, made by adding one to a built-in file.

void put_u16(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<unsigned char>(v >> 8);
    out[at + 1] = static_cast<unsigned char>(v);
}
void put_u32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    put_u16(out, at, v >> 16);
    put_u16(out, at + 2, v & 0xFFFFu);
}
// Reads big-endian 16- and 32-bit values from the font bytes.
std::uint32_t get_u16(std::span<const unsigned char> in, std::size_t at) {
    return (std::uint32_t{in[at]} << 8) | in[at + 1];
}
std::uint32_t get_u32(std::span<const unsigned char> in, std::size_t at) {
    return (get_u16(in, at) << 16) | get_u16(in, at + 2);
}

struct KernPair {
    std::uint16_t left;
    std::uint16_t right;
    std::int16_t value;
};

// Lays out a version-0 kern table with one horizontal format-0 subtable. The 4-byte header and
// 14-byte subtable header are followed by 6 bytes per pair at offset 18. The bytes at offsets 4
// and 12 to 17 stay zero. A negative value is stored as its 16-bit two's complement.
std::vector<unsigned char> kern_table(const std::vector<KernPair>& pairs) {
    std::vector<unsigned char> table(4 + 14 + 6 * pairs.size());
    put_u16(table, 0, 0);  // version
    put_u16(table, 2, 1);  // one subtable
    put_u16(table, 4, 0);
    put_u16(table, 6, static_cast<std::uint32_t>(14 + 6 * pairs.size()));
    put_u16(table, 8, 0x0001);  // horizontal, format 0
    put_u16(table, 10, static_cast<std::uint32_t>(pairs.size()));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        put_u16(table, 18 + 6 * i, pairs[i].left);
        put_u16(table, 20 + 6 * i, pairs[i].right);
        put_u16(table, 22 + 6 * i, static_cast<std::uint16_t>(pairs[i].value));
    }
    return table;
}

// The font file with a `kern` table added to its table directory.
std::vector<unsigned char> with_kern_table(std::span<const unsigned char> font,
                                           const std::vector<unsigned char>& kern) {
    // Copies every record from the table directory (count at offset 4, 16-byte records after a
    // 12-byte header) and adds the kern table. All entries are sorted by tag, and the whole file
    // is rebuilt with each table's offset and length. Record checksums stay zero.
    struct Table {
        std::uint32_t tag;
        std::span<const unsigned char> data;
    };
    std::vector<Table> tables;
    const std::uint32_t count = get_u16(font, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        tables.push_back({get_u32(font, record), font.subspan(get_u32(font, record + 8), get_u32(font, record + 12))});
    }
    tables.push_back({0x6B65726Eu, kern});  // 'kern'
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    std::vector<unsigned char> out(12 + 16 * tables.size());
    std::copy_n(font.begin(), 12, out.begin());
    put_u16(out, 4, static_cast<std::uint32_t>(tables.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        while (out.size() % 4 != 0) out.push_back(0);
        const std::size_t record = 12 + 16 * i;
        put_u32(out, record, tables[i].tag);
        put_u32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        put_u32(out, record + 12, static_cast<std::uint32_t>(tables[i].data.size()));
        out.insert(out.end(), tables[i].data.begin(), tables[i].data.end());
    }
    return out;
}

// The table holds A-V = -150, T-o = -80 and an explicit o-T = 0. Reversed pairs find nothing, and
// advances match the unmodified Lato face.
TEST(FontFace, KerningComesFromTheKernTable) {
    const FontFace& plain = *font_for(model::LetteringFont::Lato);
    const GlyphId a = plain.glyph_id(U'A');
    const GlyphId v = plain.glyph_id(U'V');
    const GlyphId t = plain.glyph_id(U'T');
    const GlyphId o = plain.glyph_id(U'o');
    const auto bytes = with_kern_table(stored_font_bytes(model::LetteringFont::Lato),
                                       kern_table({{a, v, -150}, {t, o, -80}, {o, t, 0}}));
    const auto kerned = parse_font_face(bytes);
    ASSERT_TRUE(kerned.has_value()) << kerned.error().message();
    const FontFace& face = **kerned;
    EXPECT_TRUE(face.has_kerning());
    EXPECT_EQ(face.kerning(a, v), -150.0f);
    EXPECT_EQ(face.kerning(t, o), -80.0f);
    EXPECT_EQ(face.kerning(v, a), 0.0f) << "pairs are ordered";
    EXPECT_EQ(face.kerning(o, t), 0.0f);
    EXPECT_EQ(face.advance(a), plain.advance(a));
}

}  // namespace
}  // namespace compositor::lettering
