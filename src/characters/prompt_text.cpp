/*
 * Builds prompt text from labelled blocks: push_labelled_line adds a non-blank trimmed value under
 * its label, join_parts puts a blank line between blocks, and with_visual_style puts the story's
 * style block ahead of the prompt.
 */
#include "characters/prompt_text.hpp"

#include "base/trim.hpp"

namespace characters {

std::string with_visual_style(std::string_view visual_style, std::string_view prompt) {
    std::vector<std::string> parts;
    push_labelled_line(parts, "STORY VISUAL STYLE", visual_style);
    const std::string_view body = base::trim(prompt);
    if (!body.empty()) parts.emplace_back(body);
    return join_parts(parts);
}

void push_labelled_line(std::vector<std::string>& parts, std::string_view label, std::string_view value) {
    const std::string_view trimmed = base::trim(value);
    if (trimmed.empty()) return;
    std::string part(label);
    part += '\n';
    part += trimmed;
    parts.push_back(std::move(part));
}

std::string join_parts(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before every part but the first, so one part comes back unchanged and
        // no parts give an empty string.
        if (i != 0) joined += "\n\n";
        joined += parts[i];
    }
    return joined;
}

}  // namespace characters
