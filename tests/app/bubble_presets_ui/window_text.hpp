#pragma once

// Finds painted text inside one family of windows, so that a tooltip or a
// list elsewhere that shows the same words is never taken for it.

#include <optional>
#include <string>
#include <string_view>

#include "app/widget_probe.hpp"

namespace test_support {

// The first text, in drawing order, of a window whose name starts with
// `window`, that is `text`; else the first that holds it.
inline std::optional<FoundText> find_in_window(std::string_view window, std::string_view text) {
    const std::vector<PaintedText> texts = painted_texts();
    for (const bool whole : {true, false}) {
        for (const PaintedText& painted : texts) {
            if (!painted.owner.starts_with(window)) continue;
            const std::size_t at = whole ? (painted.text == text ? 0 : std::string::npos) : painted.text.find(text);
            if (at == std::string::npos) continue;
            ImRect rect = painted.byte_rects[at];
            rect.Add(painted.byte_rects[at + text.size() - 1]);
            return FoundText{rect, painted.color, painted.owner};
        }
    }
    return std::nullopt;
}

}  // namespace test_support
