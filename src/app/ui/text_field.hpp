#pragma once

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/text_editor.hpp"

namespace app::ui {

// How a text field is drawn; sizes in points.
struct TextFieldOptions {
    std::string_view hint{};
    float width = -1.0f;        // below 0: the available width
    int rows = 0;               // multi-line only: the field shows exactly this many rows whole
    float height = 0.0f;        // multi-line only, when `rows` is 0; 0: eight rows
    bool multiline = false;     // rows wrap at the field's width
    std::size_t max_chars = 0;  // in Unicode scalar values; 0: no limit
    // In bytes of UTF-8, as the story's records count their limits; 0: no limit.
    std::size_t max_bytes = 0;
};

// A text field editing `text` in place under the id `id` (never shown).
// Typed and pasted text beyond `max_chars` or `max_bytes` is cut off at a
// character boundary (a cut paste is reported by take_editor_events); a
// text already beyond them (from a file or another field) is kept, and only
// refuses to grow. A single-line field is one frame row high, drops the line
// breaks of pasted text, and lets go of the keyboard on Enter. True in a
// frame in which the text changed.
bool text_field(std::string_view id, std::string& text, const TextFieldOptions& options);

// A read-only multi-line view of `text` whose rows wrap at its width; its
// text can be selected and copied.
void text_view(std::string_view id, std::string_view text, const TextFieldOptions& options);

// The height of a multi-line field showing `rows` rows whole in the current
// font, for the areas that hold one.
[[nodiscard]] float field_rows_height(int rows);

// The number of Unicode scalar values of UTF-8 text.
[[nodiscard]] std::size_t count_chars(std::string_view text);

}  // namespace app::ui
