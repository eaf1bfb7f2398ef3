/*
 * Tests the UTF-8 helpers. decode_utf8_at reads one code point or one invalid piece at a byte
 * offset and reports its value, byte length and validity. utf8_length and append_utf8 must agree
 * with it, and is_valid_utf8 is checked on valid, invalid and empty text.
 */
#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Lengths of the pieces a decoder splits the bytes into, with their validity.
std::vector<std::pair<std::size_t, bool>> pieces(std::string_view bytes) {
    std::vector<std::pair<std::size_t, bool>> out;
    // The loop advances by each piece's length, so it relies on the decoder never returning a
    // length of zero inside the text.
    for (std::size_t pos = 0; pos < bytes.size();) {
        const base::Utf8Char c = base::decode_utf8_at(bytes, pos);
        out.emplace_back(c.length, c.valid);
        pos += c.length;
    }
    return out;
}

TEST(Utf8, DecodesEveryLength) {
    // The four characters take 1, 2, 3 and 4 bytes, ten in all, so the walk must end exactly at
    // the text's size.
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    const char32_t expected[] = {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'};
    std::size_t pos = 0;
    for (char32_t code_point : expected) {
        const base::Utf8Char c = base::decode_utf8_at(text, pos);
        EXPECT_TRUE(c.valid);
        EXPECT_EQ(c.code_point, code_point);
        EXPECT_EQ(c.length, base::utf8_length(code_point));
        pos += c.length;
    }
    EXPECT_EQ(pos, text.size());
    EXPECT_TRUE(base::is_valid_utf8(text));
}

TEST(Utf8, InvalidSequencesSplitIntoMaximalSubparts) {
    struct Case {
        std::string_view bytes;
        std::vector<std::pair<std::size_t, bool>> pieces;
    };
    // A valid prefix cut short forms one invalid piece, as with the two bytes "\xE2\x82" of a
    // three-byte form. A byte that cannot follow at that point, such as 0x80 after 0xE0, ends the
    // piece, so each byte stands alone.
    const Case cases[] = {
        {"\x80", {{1, false}}},                                  // lone continuation byte
        {"\xC0\xAF", {{1, false}, {1, false}}},                  // overlong lead
        {"\xE0\x80\xAF", {{1, false}, {1, false}, {1, false}}},  // overlong three-byte form
        {"\xED\xA0\x80", {{1, false}, {1, false}, {1, false}}},  // surrogate U+D800
        {"\xF4\x90\x80\x80", {{1, false}, {1, false}, {1, false}, {1, false}}},  // above U+10FFFF
        {"\xE2\x82", {{2, false}}},                              // truncated at the end
        {"\xF0\x9F\x98" "a", {{3, false}, {1, true}}},           // truncated before ASCII
        {"\xFF", {{1, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pieces(c.bytes), c.pieces);
        EXPECT_FALSE(base::is_valid_utf8(c.bytes));
    }
    EXPECT_TRUE(base::is_valid_utf8(""));
}

TEST(Utf8, EncodesAndCountsBytes) {
    // The samples sit on each length boundary: U+007F and U+0080 switch from 1 to 2 bytes, U+07FF
    // and U+0800 from 2 to 3, and U+FFFF and U+10000 from 3 to 4.
    const char32_t samples[] = {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'};
    for (char32_t code_point : samples) {
        std::string out;
        base::append_utf8(out, code_point);
        ASSERT_EQ(out.size(), base::utf8_length(code_point));
        const base::Utf8Char back = base::decode_utf8_at(out, 0);
        EXPECT_TRUE(back.valid);
        EXPECT_EQ(back.code_point, code_point);
    }
    // Surrogates and values above U+10FFFF are written as U+FFFD, whose encoding is three bytes,
    // so utf8_length reports 3 for them as well.
    for (char32_t invalid : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string out;
        base::append_utf8(out, invalid);
        EXPECT_EQ(out, "\xEF\xBF\xBD");
        EXPECT_EQ(base::utf8_length(invalid), 3u);
    }
}

}  // namespace
