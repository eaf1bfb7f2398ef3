#pragma once

#include <imgui.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace app::ui {

// How a text field is drawn; sizes in points.
struct TextFieldOptions {
    std::string_view hint{};
    float width = -1.0f;        // below 0: the available width
    float height = 0.0f;        // multi-line only; 0: eight lines
    bool multiline = false;
    std::size_t max_chars = 0;  // in Unicode scalar values; 0: no limit
    // In bytes of UTF-8, as the story's records count their limits; 0: no limit.
    std::size_t max_bytes = 0;
};

// A text field editing `text` in place under the id `id` (never shown).
// Typed and pasted text beyond `max_chars` or `max_bytes` is cut off at a
// character boundary. True in a frame in which the text changed.
bool text_field(std::string_view id, std::string& text, const TextFieldOptions& options);

// The number of Unicode scalar values of UTF-8 text.
[[nodiscard]] std::size_t count_chars(std::string_view text);

}  // namespace app::ui
