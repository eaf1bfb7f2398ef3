/*
 * Checks prepare_text. It upper-cases with the full Unicode mapping when the style asks for it,
 * for example ß → SS and ﬁ → FI, and leaves other text alone. Typographic quotes, dashes, the
 * ellipsis and the no-break space are replaced by plain ASCII only for faces whose file has no
 * glyph for them. That is decided per font through ReferenceFace. A final test confirms
 * upper-casing happens before glyphs are looked up.
 */
#include "compositor/lettering/text_preparation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "compositor/lettering/reference_face.hpp"
#include "model/enum_names.hpp"

namespace compositor::lettering {
namespace {

using lettering_test::ReferenceFace;

// Only the font and the uppercase flag are set; every other style field keeps its default.
model::TextStyle text_preparation_style_of(model::LetteringFont font, bool uppercase = false) {
    model::TextStyle style;
    style.font = font;
    style.uppercase = uppercase;
    return style;
}

TEST(PrepareText, UpperCasesWithTheFullMapping) {
    const auto style = text_preparation_style_of(model::LetteringFont::Lato, true);
    EXPECT_EQ(prepare_text("stra\u00DFe", style), "STRASSE");
    EXPECT_EQ(prepare_text("\u00DF", style), "SS");
    // The ligature ﬁ expands to two letters and é maps to É.
    EXPECT_EQ(prepare_text("\uFB01ne caf\u00E9", style), "FINE CAF\u00C9");
    EXPECT_EQ(prepare_text("stra\u00DFe", text_preparation_style_of(model::LetteringFont::Lato)), "stra\u00DFe");
}

TEST(PrepareText, LeavesTextTheFaceCanShowAsItIs) {
    const std::string text = "Hello, world! \u00C9t\u00E9 \U0001F600";
    // The emoji passes through unchanged, and empty text stays empty.
    EXPECT_EQ(prepare_text(text, text_preparation_style_of(model::LetteringFont::Karla)), text);
    EXPECT_EQ(prepare_text("", text_preparation_style_of(model::LetteringFont::Karla)), "");
}

struct Replacement {
    char32_t character;
    std::string_view utf8;
    std::string_view plain;
};

// Each entry holds a code point, its UTF-8 form and its plain replacement; the ellipsis becomes
// three characters, so replacement can change the length.
constexpr Replacement replacements[] = {
    {0x2018, "\u2018", "'"},   {0x2019, "\u2019", "'"},  {0x201A, "\u201A", "'"},  {0x201B, "\u201B", "'"},
    {0x201C, "\u201C", "\""},  {0x201D, "\u201D", "\""}, {0x201E, "\u201E", "\""}, {0x201F, "\u201F", "\""},
    {0x2026, "\u2026", "..."}, {0x00A0, "\u00A0", " "},  {0x2010, "\u2010", "-"},  {0x2011, "\u2011", "-"},
    {0x2012, "\u2012", "-"},   {0x2013, "\u2013", "-"},  {0x2014, "\u2014", "-"},  {0x2015, "\u2015", "-"},
    {0x2212, "\u2212", "-"},
};

// Whether a face has each typographic character is read from the file with
// FreeType: only the ones it lacks are replaced.
TEST(PrepareText, ReplacesTypographicCharactersOnlyWhereTheFaceLacksThem) {
    std::size_t replaced_somewhere = 0;
    for (const auto font : model::all_lettering_fonts) {
        const ReferenceFace reference(font);
        for (const Replacement& r : replacements) {
            // The surrounding letters check that neighbouring text survives a replacement that
            // changes length.
            const std::string text = "a" + std::string(r.utf8) + "b";
            // FreeType returns glyph index 0 for a character the face does not map.
            const bool missing = reference.glyph(r.character) == 0;
            const std::string expected = missing ? "a" + std::string(r.plain) + "b" : text;
            EXPECT_EQ(prepare_text(text, text_preparation_style_of(font)), expected)
                << model::to_string(font) << " U+" << std::hex << static_cast<std::uint32_t>(r.character);
            replaced_somewhere += missing ? 1 : 0;
        }
    }
    // If every face had every character, only the pass-through branch would ever be tested.
    EXPECT_GT(replaced_somewhere, 0u) << "the table should exercise at least one replacement";
}

TEST(PrepareText, UpperCasesBeforeLookingForGlyphs) {
    // Upper-casing an ellipsis or dash changes nothing; the replacement then
    // applies as without upper-casing, and a missing emoji stays.
    for (const auto font : model::all_lettering_fonts) {
        const std::string lower = prepare_text("wait\u2014what\u2026 \U0001F600", text_preparation_style_of(font));
        const std::string upper =
            prepare_text("wait\u2014what\u2026 \U0001F600", text_preparation_style_of(font, true));
        std::string expected;
        // The dashes, the ellipsis and their plain replacements have no case. So ASCII
        // upper-casing of the lower-case result must equal preparing with upper-casing on.
        for (const char c : lower) expected += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        EXPECT_EQ(upper, expected) << model::to_string(font);
        EXPECT_NE(upper.find("\U0001F600"), std::string::npos);
    }
}

}  // namespace
}  // namespace compositor::lettering
