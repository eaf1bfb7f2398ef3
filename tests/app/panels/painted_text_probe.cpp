/*
 * Searches the painted text runs recorded by the shared widget probe, comparing with every space
 * removed and only in runs whose owner window name starts with a given prefix. match maps a hit in
 * a run's space-free text back to the original bytes and unites their rectangles. The public
 * lookups differ in whether they want the first partial match, the first whole-run match, or a
 * count of matching runs.
 */
#include "app/panels/painted_text_probe.hpp"

#include <string>
#include <vector>

#include "app/widget_probe.hpp"

namespace test_support {

namespace {

std::string strip_spaces(std::string_view text) {
    std::string stripped;
    for (const char c : text) {
        if (c != ' ') stripped += c;
    }
    return stripped;
}

// The rectangle of the bytes of `needle` inside `run`, spaces skipped.
std::optional<ImRect> match(const PaintedText& run, const std::string& needle) {
    std::string text;
    // origin[k] is the index in run.text of the k-th kept byte, so a hit found in the stripped
    // text maps back to byte_rects.
    std::vector<std::size_t> origin;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        if (run.text[i] == ' ') continue;
        text += run.text[i];
        origin.push_back(i);
    }
    const auto at = text.find(needle);
    if (at == std::string::npos) return std::nullopt;
    // The rectangle grows from the first hit byte over every byte of the needle. For example, "ab"
    // in the run "xa b" gives stripped "xab", origin {0,1,3} and a hit at 1, so bytes 1 and 3 are
    // joined.
    ImRect rect = run.byte_rects[origin[at]];
    for (std::size_t i = at; i < at + needle.size(); ++i) rect.Add(run.byte_rects[origin[i]]);
    return rect;
}

}  // namespace

std::optional<ImRect> find_painted(std::string_view text, std::string_view window_prefix) {
    const std::string needle = strip_spaces(text);
    for (const PaintedText& run : painted_texts()) {
        // An empty prefix matches every owner.
        if (!run.owner.starts_with(window_prefix)) continue;
        if (auto rect = match(run, needle)) return rect;
    }
    return std::nullopt;
}

std::optional<ImRect> find_painted_run(std::string_view text, std::string_view window_prefix) {
    const std::string needle = strip_spaces(text);
    for (const PaintedText& run : painted_texts()) {
        if (run.owner.starts_with(window_prefix) && strip_spaces(run.text) == needle) return match(run, needle);
    }
    return std::nullopt;
}

// This counts runs, not occurrences: a run that holds the text twice counts once.
int count_painted(std::string_view text, std::string_view window_prefix) {
    const std::string needle = strip_spaces(text);
    int count = 0;
    for (const PaintedText& run : painted_texts()) {
        if (run.owner.starts_with(window_prefix) && match(run, needle)) ++count;
    }
    return count;
}

}  // namespace test_support
