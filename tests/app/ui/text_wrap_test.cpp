/*
 * Checks the word wrapper on a table of cases. Each text is decoded to code points and wrapped
 * with every character one point wide, so a case's width is simply a number of characters per row.
 * The rows are then cut from the original UTF-8 by their byte ranges and compared with the
 * expected strings. The rows' code-point ranges are also joined back together and must give the
 * decoded text unchanged, so no character is dropped or repeated. A last test checks that a row's
 * width leaves its line break out.
 */
#include "app/ui/text_wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/text_edit_buffer.hpp"

namespace {

using app::ui::WrapRow;

// Every character one point wide.
float unit_width(char32_t) { return 1.0f; }

// The rows as UTF-8 strings, cut from the text by their byte ranges.
std::vector<std::string> row_texts(const std::string& text, const std::vector<WrapRow>& rows) {
    // One string per row, in row order, so the result compares directly with a case's expected
    // list.
    std::vector<std::string> out;
    for (const WrapRow& row : rows) {
        // byte_end is exclusive, so the length is byte_end - byte_start and an empty row yields an
        // empty string.
        out.push_back(text.substr(static_cast<std::size_t>(row.byte_start),
                                  static_cast<std::size_t>(row.byte_end - row.byte_start)));
    }
    return out;
}

TEST(TextWrap, RowsBreakBetweenWordsAndKeepEveryCharacter) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> rows;
    };
    // Widths here count characters: in "a run of spaces hangs past the width" the first row is
    // eight characters at width 4, because trailing spaces do not force a break.
    const Case cases[] = {
        {"spaces stay at a row's end", "aaa bbb ccc", 4.0f, {"aaa ", "bbb ", "ccc"}},
        {"a run of spaces hangs past the width", "aa      bb", 4.0f, {"aa      ", "bb"}},
        {"a word longer than the row breaks between characters", "abcdefghij", 4.0f, {"abcd", "efgh", "ij"}},
        {"a long word after a short one starts its own row", "ab abcdefgh", 4.0f, {"ab ", "abcd", "efgh"}},
        {"a line break ends a row", "ab\ncd", 10.0f, {"ab\n", "cd"}},
        {"a line break at the end leaves an empty row", "ab\n", 10.0f, {"ab\n", ""}},
        {"a line break inside a wrapped line", "aaa bbb\nccc ddd", 4.0f, {"aaa ", "bbb\n", "ccc ", "ddd"}},
        {"a multi-byte character at the edge", "abc\u00e9def", 4.0f, {"abc\u00e9", "def"}},
        {"three-byte characters", "\u65e5\u672c\u8a9e\u306e", 3.0f, {"\u65e5\u672c\u8a9e", "\u306e"}},
        {"an empty text", "", 4.0f, {""}},
        {"a width of one character", "ab c", 1.0f, {"a", "b ", "c"}},
        {"a width narrower than any character", "abc", 0.5f, {"a", "b", "c"}},
        {"a long word breaks before a letter with its accent", "abce\u0301fg", 4.0f, {"abc", "e\u0301fg"}},
        {"an emoji sequence moves to the next row whole",
         "ab\U0001F469\u200D\U0001F467c",
         4.0f,
         {"ab", "\U0001F469\u200D\U0001F467c"}},
        {"a cluster wider than a row keeps a row of its own",
         "\U0001F469\u200D\U0001F469\u200D\U0001F467cd",
         2.0f,
         {"\U0001F469\u200D\U0001F469\u200D\U0001F467", "cd"}},
        {"flags stay whole",
         "\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7",
         3.0f,
         {"\U0001F1EB\U0001F1F7", "\U0001F1EB\U0001F1F7", "\U0001F1EB\U0001F1F7"}},
        {"a skin tone stays with its hand", "abc\U0001F44D\U0001F3FD", 4.0f, {"abc", "\U0001F44D\U0001F3FD"}},
        {"CR LF ends a row whole", "ab\r\ncd", 10.0f, {"ab\r\n", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows index into this decoded text by code point, while their byte ranges index into
        // c.text.
        const std::u32string chars = app::ui::decode_text(c.text);
        const std::vector<WrapRow> rows = app::ui::wrap_rows(chars, c.width, unit_width);
        EXPECT_EQ(row_texts(c.text, rows), c.rows);
        std::u32string joined;
        for (const WrapRow& row : rows) {
            // start and end count code points, so a multi-byte character takes one step here even
            // though its byte range spans several bytes.
            joined += chars.substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(row.end - row.start));
        }
        EXPECT_EQ(joined, chars) << "the rows hold the text unchanged";
    }
}

TEST(TextWrap, RowWidthsLeaveLineBreaksOut) {
    // The line break belongs to row 0's range but not to its width, which is 2 rather than 3.
    const std::vector<WrapRow> rows = app::ui::wrap_rows(U"ab\ncde", 10.0f, unit_width);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].width, 2.0f);
    EXPECT_EQ(rows[1].width, 3.0f);
}

}  // namespace
