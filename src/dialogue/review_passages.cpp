/*
 * Splits a script into passages at blank lines, each marked as included. The loop cuts the script
 * into lines that keep their own line feed and gathers non-blank lines into a buffer. One shared
 * lambda turns the buffer into a passage at every blank line and once more at the end. The
 * script-size limit and the passage-count limit each stop the split with an error.
 */
#include "dialogue/review_passages.hpp"

#include <fmt/core.h>

#include "base/trim.hpp"

namespace dialogue {

namespace {

// Only CR and LF are removed, and only at the two ends. For example, "Hi\nthere\n" becomes
// "Hi\nthere", while spaces and line ends inside the text stay.
std::string_view strip_line_ends(std::string_view text) {
    const auto is_line_end = [](char c) { return c == '\r' || c == '\n'; };
    while (!text.empty() && is_line_end(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_line_end(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string too_many_passages_message() { return fmt::format("Review up to {} passages at a time", max_passages); }

base::Result<std::vector<DialoguePassage>> review_passages(std::string_view script) {
    if (script.size() > max_script_bytes) return base::fail("Script is too long");

    std::vector<DialoguePassage> passages;
    std::string current;
    // An empty buffer yields nothing, so leading, trailing or repeated blank lines add no passage.
    // The count is checked before the push, so a 257th passage fails the whole review instead of
    // being dropped.
    const auto end_passage = [&]() -> base::Result<void> {
        if (current.empty()) return {};
        if (passages.size() == max_passages) return base::fail(too_many_passages_message());
        passages.push_back(DialoguePassage{.text = std::string(strip_line_ends(current)), .include = true});
        current.clear();
        return {};
    };

    std::size_t start = 0;
    while (start < script.size()) {
        const std::size_t feed = script.find('\n', start);
        // The end is placed just past the feed so each line keeps its '\n'. A last line without a
        // feed runs to the end of the script.
        const std::size_t end = feed == std::string_view::npos ? script.size() : feed + 1;
        const std::string_view line = script.substr(start, end - start);
        start = end;
        if (!base::is_blank(line)) {
            current += line;
            continue;
        }
        if (base::Result<void> ended = end_passage(); !ended) return std::unexpected(std::move(ended.error()));
    }
    if (base::Result<void> ended = end_passage(); !ended) return std::unexpected(std::move(ended.error()));

    // Callers always get at least one passage.
    if (passages.empty()) passages.push_back(DialoguePassage{.text = {}, .include = true});
    return passages;
}

}  // namespace dialogue
