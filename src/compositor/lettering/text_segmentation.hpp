#pragma once

#include <string_view>
#include <vector>

#include <unicode/utf8.h>

namespace compositor::lettering {

// The white space that separates words (and disappears) in wrapped text.
[[nodiscard]] constexpr bool is_layout_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Control characters are neither measured nor drawn nor kept in a line.
[[nodiscard]] constexpr bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// Calls on_char(character, its UTF-8 bytes) for each character in order; an
// ill-formed sequence reads as U+FFFD.
template <typename OnChar>
void for_each_char(std::string_view text, OnChar&& on_char) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        UChar32 c = 0;
        U8_NEXT_OR_FFFD(text.data(), at, text.size(), c);
        on_char(static_cast<char32_t>(c), text.substr(start, at - start));
    }
}

// The paragraphs of a text, split at every line feed: a final line feed gives
// a final empty paragraph and an empty text one empty paragraph.
[[nodiscard]] std::vector<std::string_view> split_paragraphs(std::string_view text);

// Calls on_word(word) for each word of a paragraph: the non-empty runs between
// runs of layout white space.
template <typename OnWord>
void for_each_word(std::string_view paragraph, OnWord&& on_word) {
    std::size_t word_start = 0;
    std::size_t word_end = 0;
    bool in_word = false;
    for_each_char(paragraph, [&](char32_t c, std::string_view bytes) {
        const auto offset = static_cast<std::size_t>(bytes.data() - paragraph.data());
        if (is_layout_white_space(c)) {
            if (in_word) on_word(paragraph.substr(word_start, word_end - word_start));
            in_word = false;
            return;
        }
        if (!in_word) word_start = offset;
        in_word = true;
        word_end = offset + bytes.size();
    });
    if (in_word) on_word(paragraph.substr(word_start, word_end - word_start));
}

}  // namespace compositor::lettering
