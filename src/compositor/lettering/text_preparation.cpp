/*
 * Turns a layer's stored text into the text its style letters. The text is upper-cased with the
 * ICU root locale when the style asks for it. Typographic quotes, dashes, the ellipsis and the
 * no-break space are replaced by plain forms only where the style's font maps them to glyph 0. A
 * first pass checks whether any replacement is needed, and the text is rebuilt only if one is.
 */
#include "compositor/lettering/text_preparation.hpp"

#include <string_view>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/text_segmentation.hpp"

namespace compositor::lettering {

namespace {

// The plain form of a typographic character; empty when it has none.
std::string_view plain_form(char32_t c) {
    switch (c) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: return "'";
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: return "\"";
        case 0x2026: return "...";
        case 0x00A0: return " ";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return "-";
        default: return {};
    }
}

std::string upper_cased(const std::string& text) {
    std::string upper;
    // The root locale applies no language-specific rules. The full mapping can lengthen the text:
    // ß becomes SS.
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

}  // namespace

std::string prepare_text(std::string text, const model::TextStyle& style) {
    if (style.uppercase) text = upper_cased(text);
    const FontFace& face = *font_for(style.font);
    // A character is replaced only when it has a plain form and the font has no glyph for it.
    const auto replaced = [&face](char32_t c) { return !plain_form(c).empty() && face.glyph_id(c) == 0; };
    bool any = false;
    for_each_char(text, [&](char32_t c, std::string_view) { any = any || replaced(c); });
    if (!any) return text;
    std::string prepared;
    prepared.reserve(text.size());
    // Unreplaced characters keep their original bytes, including ill-formed sequences.
    for_each_char(text, [&](char32_t c, std::string_view bytes) { prepared += replaced(c) ? plain_form(c) : bytes; });
    return prepared;
}

}  // namespace compositor::lettering
