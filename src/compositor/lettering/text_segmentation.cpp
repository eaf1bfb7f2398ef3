/*
 * Splits text at every line feed, so n line feeds give n + 1 paragraphs, as views into the
 * caller's text.
 */
#include "compositor/lettering/text_segmentation.hpp"

namespace compositor::lettering {

std::vector<std::string_view> split_paragraphs(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', start)) {
        paragraphs.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last line feed, empty when the text ends with one.
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

}  // namespace compositor::lettering
