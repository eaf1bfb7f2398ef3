#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace app::ui {

// One displayed row of a wrapped text: the characters [start, end) in code
// points, the same stretch in bytes of its UTF-8 form, and its width in
// points. A row ends after its line break or, when the text wraps, after the
// spaces that end it, so that the rows together hold every character once.
struct WrapRow {
    int start = 0;
    int end = 0;
    int byte_start = 0;
    int byte_end = 0;
    float width = 0.0f;  // of its characters, the line break left out
};

using CharAdvance = std::function<float(char32_t)>;

// Rows of at most `width` points: lines break between words, a word wider
// than a row breaks between the characters a reader sees (never between a
// letter and its accents), and spaces at a row's end hang past its width.
// Every row holds at least one character, so a width narrower than any
// character still gives one character a row. An empty text, and a text
// ending with a line break, end with an empty row.
[[nodiscard]] std::vector<WrapRow> wrap_rows(std::u32string_view text, float width, const CharAdvance& advance);

// The index of the row a position shows on: a position at a wrapped row's
// end shows at the next row's start.
[[nodiscard]] int row_of(const std::vector<WrapRow>& rows, int index);

// Whether the row `row` of `text` wrapped inside a word rather than after
// spaces or at a line break.
[[nodiscard]] bool wraps_inside_word(std::u32string_view text, const std::vector<WrapRow>& rows, int row);

// The last cursor position on a row: the text's end on the last row, before
// the line break (CR LF whole) or the last space that ends a row, and after
// the last character of a row that wrapped inside a word (the same position
// as the next row's start).
[[nodiscard]] int row_last_position(std::u32string_view text, const std::vector<WrapRow>& rows, int row);

[[nodiscard]] bool is_wrap_space(char32_t c);

}  // namespace app::ui
