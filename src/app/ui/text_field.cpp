#include "app/ui/text_field.hpp"

#include <imgui_internal.h>

#include <algorithm>

namespace app::ui {

namespace {

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset `chars` characters before `end`, or 0 when there are fewer.
int back_by_chars(const char* text, int end, std::size_t chars) {
    int at = end;
    while (chars > 0 && at > 0) {
        --at;
        while (at > 0 && is_continuation_byte(text[at])) --at;
        --chars;
    }
    return at;
}

std::size_t chars_in(const ImGuiInputTextCallbackData& data) {
    return count_chars({data.Buf, static_cast<std::size_t>(data.BufTextLen)});
}

// Drops what an edit brought beyond the limit: the characters just before the
// cursor (the tail of a paste), then, should that not be enough, the end.
void cut_to_limit(ImGuiInputTextCallbackData& data, std::size_t max_chars) {
    if (chars_in(data) <= max_chars) return;
    const int from = back_by_chars(data.Buf, data.CursorPos, chars_in(data) - max_chars);
    data.DeleteChars(from, data.CursorPos - from);
    if (chars_in(data) <= max_chars) return;
    const int keep = back_by_chars(data.Buf, data.BufTextLen, chars_in(data) - max_chars);
    data.DeleteChars(keep, data.BufTextLen - keep);
}

struct FieldData {
    std::string* text = nullptr;
    std::size_t max_chars = 0;
};

int field_callback(ImGuiInputTextCallbackData* data) {
    auto& field = *static_cast<FieldData*>(data->UserData);
    switch (data->EventFlag) {
        case ImGuiInputTextFlags_CallbackResize:
            field.text->resize(static_cast<std::size_t>(data->BufTextLen));
            data->Buf = field.text->data();
            break;
        case ImGuiInputTextFlags_CallbackCharFilter: {
            // A typed character is refused once the text is full, unless it replaces a selection.
            const ImGuiInputTextState& state = ImGui::GetCurrentContext()->InputTextState;
            if (state.CurLenW >= static_cast<int>(field.max_chars) && !state.HasSelection()) return 1;
            break;
        }
        case ImGuiInputTextFlags_CallbackEdit:
            if (field.max_chars > 0) cut_to_limit(*data, field.max_chars);
            break;
        default: break;
    }
    return 0;
}

}  // namespace

std::size_t count_chars(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return !is_continuation_byte(c); }));
}

bool text_field(std::string_view id, std::string& text, const TextFieldOptions& options) {
    const std::string label = "##" + std::string(id);
    const std::string hint(options.hint);
    FieldData data{&text, options.max_chars};
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit;
    if (options.max_chars > 0) flags |= ImGuiInputTextFlags_CallbackCharFilter;
    if (options.multiline) flags |= ImGuiInputTextFlags_Multiline;
    const float width = options.width < 0.0f ? -FLT_MIN : options.width;
    const ImVec2 size{width, options.multiline ? options.height : 0.0f};
    // The string's buffer always has room for the terminating zero ImGui writes.
    return ImGui::InputTextEx(label.c_str(), hint.empty() ? nullptr : hint.c_str(), text.data(),
                              static_cast<int>(text.capacity()) + 1, size, flags, field_callback, &data);
}

}  // namespace app::ui
