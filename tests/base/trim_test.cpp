/*
 * Checks base::is_white_space against ICU's Unicode White_Space property for every code point. It
 * then checks that base::trim strips such characters only from the two ends of UTF-8 text, and
 * that base::is_blank agrees with it.
 */
#include "base/trim.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string_view>

namespace {

TEST(Trim, WhiteSpaceIsTheUnicodeProperty) {
    // The bound is inclusive, so U+10FFFF itself is tested; ASSERT stops at the first mismatch and
    // prints that code point in hex.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        ASSERT_EQ(base::is_white_space(c), static_cast<bool>(u_isUWhiteSpace(static_cast<UChar32>(c))))
            << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Trim, RemovesWhiteSpaceFromBothEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"  \t\n", ""},
        {"Harbor", "Harbor"},
        {" \r\n Harbor  town\t", "Harbor  town"},
        {"\xC2\xA0\xE3\x80\x80Harbor\xE2\x80\xA8", "Harbor"},   // no-break space, ideographic space, line separator
        {"\xE2\x80\x8BHarbor", "\xE2\x80\x8BHarbor"},           // zero-width space is not White_Space
        {" \xFF ", "\xFF"},                                     // invalid bytes are kept
        {"\xC2\x85", ""},                                       // next line (U+0085)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::trim(c.text), c.trimmed);
        EXPECT_EQ(base::is_blank(c.text), c.trimmed.empty());
    }
}

}  // namespace
