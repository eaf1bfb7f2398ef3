/*
 * Checks line wrapping for every built-in font against widths computed separately with a reference
 * FreeType face. Each wrapped line must carry the expected text, and a width equal to the unkerned
 * sum of the advances of its measured characters at size 38. Cases cover collapsed white space,
 * line feeds, control characters, missing glyphs, zero, negative and NaN widths, and breaks
 * between words and between characters. They also cover run_width, glyph placement, and the
 * text-layer path that prepares text for its style before wrapping.
 */
#include "compositor/lettering/line_wrapping.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/reference_face.hpp"
#include "model/enum_names.hpp"

namespace compositor::lettering {
namespace {

using lettering_test::ReferenceFace;

constexpr float size = 38.0f;
// Far wider than any test line, so only line feeds can break lines.
constexpr float wide = 100000.0f;

// Text and measured differ where white space is collapsed. A character the face lacks is still
// measured, using the advance of glyph 0.
struct ExpectedLine {
    std::string text;
    std::u32string measured;  // the characters whose advances make up its width
};

void expect_lines(const std::vector<WrappedLine>& lines, const std::vector<ExpectedLine>& expected,
                  const ReferenceFace& reference) {
    // Asserting the count first stops the loop from reading past either vector.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i;
        EXPECT_FLOAT_EQ(lines[i].width, reference.width(expected[i].measured, size)) << "line " << i;
    }
}

struct WrapCase {
    std::string name;
    std::string text;
    std::vector<ExpectedLine> lines;
};

class WrapEveryFont : public ::testing::TestWithParam<model::LetteringFont> {};

INSTANTIATE_TEST_SUITE_P(Fonts, WrapEveryFont, ::testing::ValuesIn(model::all_lettering_fonts),
                         [](const auto& info) { return std::string(model::to_string(info.param)); });

// None of the faces has a kern table, so every width is the plain sum of the
// advances FreeType reports for the file.
TEST_P(WrapEveryFont, ParagraphsWordsAndWhiteSpace) {
    const ReferenceFace reference(GetParam());
    // The expected lines show the rules. Runs of any white space become one space and leading and
    // trailing white space is dropped. Each line feed starts a line, so "\n\n" gives three empty
    // lines, while CR LF counts as one break. Control characters are removed, but a space already
    // placed before them stays.
    const std::vector<WrapCase> cases{
        {"empty text", "", {{"", U""}}},
        {"trailing line feed", "Hello\n", {{"Hello", U"Hello"}, {"", U""}}},
        {"two line feeds", "\n\n", {{"", U""}, {"", U""}, {"", U""}}},
        {"three spaces", "one   two", {{"one two", U"one two"}}},
        {"tab", "one\ttwo", {{"one two", U"one two"}}},
        {"no-break space", "one\u00A0two", {{"one two", U"one two"}}},
        {"other white space", "one\u2003\u3000two\u2028", {{"one two", U"one two"}}},
        {"leading and trailing", "  one two  ", {{"one two", U"one two"}}},
        {"CR LF", "one\r\ntwo", {{"one", U"one"}, {"two", U"two"}}},
        {"control inside a word", "o\x01ne", {{"one", U"one"}}},
        {"control-only word", "one \x01\x02", {{"one ", U"one "}}},
        {"missing character", "a\U0001F600b", {{"a\U0001F600b", U"a\U0001F600b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_lines(wrap_lines(c.text, GetParam(), size, wide), c.lines, reference);
    }
}

TEST_P(WrapEveryFont, WidthZeroPutsEveryCharacterOnItsOwnLine) {
    const ReferenceFace reference(GetParam());
    const std::vector<ExpectedLine> each{{"a", U"a"}, {"b", U"b"}, {"c", U"c"}, {"d", U"d"}};
    // Zero, negative and NaN widths all give one character per line: "ab cd" becomes a, b, c, d,
    // with the space dropped at the break.
    for (const float max_width : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        expect_lines(wrap_lines("ab cd", GetParam(), size, max_width), each, reference);
    }
}

TEST_P(WrapEveryFont, WordsMoveToTheNextLineWhenTheyDoNotFit) {
    const ReferenceFace reference(GetParam());
    // The 0.01 margin lets "one two" fit exactly while " three" pushes the last word down.
    const float max_width = reference.width(U"one two", size) + 0.01f;
    expect_lines(wrap_lines("one two three", GetParam(), size, max_width),
                 {{"one two", U"one two"}, {"three", U"three"}}, reference);
}

TEST_P(WrapEveryFont, LongWordsBreakBetweenCharacters) {
    const ReferenceFace reference(GetParam());
    const float max_width = reference.width(U"mmmm", size) + 0.01f;
    // Six m's break after four, and the remaining "mm" must share a line with " i"; this assertion
    // makes sure that fits.
    ASSERT_LT(reference.width(U"mm i", size), max_width);
    expect_lines(wrap_lines("mmmmmm i", GetParam(), size, max_width), {{"mmmm", U"mmmm"}, {"mm i", U"mm i"}},
                 reference);
    // A first character is placed even when it alone is too wide.
    expect_lines(wrap_lines("mm", GetParam(), size, reference.width(U"m", size) / 2.0f), {{"m", U"m"}, {"m", U"m"}},
                 reference);
}

TEST_P(WrapEveryFont, RunWidthMeasuresEveryCharacter) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    // Unlike wrap_lines, run_width counts the tab, the space and the control character, each at
    // its own advance.
    EXPECT_FLOAT_EQ(run_width("a\tb \x01", face, size), reference.width(U"a\tb \x01", size));
    EXPECT_EQ(run_width("", face, size), 0.0f);
}

TEST_P(WrapEveryFont, PlacedGlyphsFollowTheMeasuredPen) {
    const ReferenceFace reference(GetParam());
    const FontFace& face = *font_for(GetParam());
    // scale is size / (ascent − descent), so each step of the pen is a font-unit advance times
    // this factor.
    const float scale = reference.scale(size);
    const auto placed = place_line_glyphs("Hi \U0001F600!", face, scale, 10.0f);
    // Five code points give five glyphs; the emoji is kept as a glyph rather than dropped.
    ASSERT_EQ(placed.size(), 5u);
    float pen = 10.0f;
    const std::u32string chars = U"Hi \U0001F600!";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(placed[i].glyph, reference.glyph(chars[i]));
        EXPECT_FLOAT_EQ(placed[i].pen, pen);
        pen += reference.advance(chars[i]) * scale;
    }
    EXPECT_EQ(placed[3].glyph, 0) << "a missing character is drawn as glyph 0";
}

TEST(TextLayerLines, PreparesForTheStyleThenWraps) {
    model::Text text;
    text.text = "stra\u00DFe \u2014 ok";
    text.size = size;
    text.style.font = model::LetteringFont::Lato;
    text.style.uppercase = true;
    const ReferenceFace reference(model::LetteringFont::Lato);
    // Lato keeps the em dash only if its file has a glyph for it; otherwise preparation turns it
    // into a hyphen.
    const std::string dash = reference.glyph(0x2014) != 0 ? "\u2014" : "-";
    EXPECT_EQ(text_layer_lines(text, wide), wrap_lines("STRASSE " + dash + " OK", text.style.font, size, wide));
    // At width 0, "STRASSE — OK" gives 7 + 1 + 2 = 10 characters, each on its own line, with the
    // spaces dropped.
    EXPECT_EQ(text_layer_lines(text, 0.0f).size(), 10u);
}

}  // namespace
}  // namespace compositor::lettering
