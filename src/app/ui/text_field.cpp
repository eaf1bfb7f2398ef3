/*
 * Wraps text_editor for callers that hold a std::string: TextFieldOptions become
 * TextEditorOptions, and a changed text is copied back only in frames where the editor reports
 * one. Also counts UTF-8 characters and gives the height of a number of rows.
 */
#include "app/ui/text_field.hpp"

#include <algorithm>

#include "app/ui/text_editor.hpp"

namespace app::ui {

namespace {

TextEditorOptions editor_options(const TextFieldOptions& options, bool read_only) {
    // Any negative width becomes -FLT_MIN, which ImGui reads as "fill the available width". A
    // plain -30 would instead leave 30 points free at the right.
    const float width = options.width < 0.0f ? -FLT_MIN : options.width;
    return {.hint = options.hint,
            .size = {width, options.height},
            .rows = options.rows,
            .single_line = !options.multiline,
            .read_only = read_only,
            .max_chars = options.max_chars,
            .max_bytes = options.max_bytes};
}

}  // namespace

std::size_t count_chars(std::string_view text) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "é" stored as C3 A9
    // counts as 1.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

float field_rows_height(int rows) {
    return ImGui::GetFontSize() * static_cast<float>(rows) + 2.0f * ImGui::GetStyle().FramePadding.y;
}

bool text_field(std::string_view id, std::string& text, const TextFieldOptions& options) {
    const std::string* changed = text_editor(id, text, editor_options(options, false));
    // The copy happens only on change, so an unchanged frame leaves the caller's string untouched.
    if (changed != nullptr) text = *changed;
    return changed != nullptr;
}

void text_view(std::string_view id, std::string_view text, const TextFieldOptions& options) {
    text_editor(id, text, editor_options(options, true));
}

}  // namespace app::ui
