#include "app/ui/text_field.hpp"

#include <imgui_internal.h>

#include <algorithm>

#include "app/ui/text_editor.hpp"

namespace app::ui {

namespace {

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t utf8_length(unsigned int c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// How far an edit went beyond the limits, in characters and in bytes.
struct Excess {
    std::size_t chars = 0;
    std::size_t bytes = 0;

    [[nodiscard]] bool any() const { return chars > 0 || bytes > 0; }
};

struct Limits {
    std::size_t max_chars = 0;  // 0: none
    std::size_t max_bytes = 0;  // 0: none
};

Excess excess_of(const ImGuiInputTextCallbackData& data, const Limits& limits) {
    const auto bytes = static_cast<std::size_t>(data.BufTextLen);
    Excess excess;
    if (limits.max_bytes > 0 && bytes > limits.max_bytes) excess.bytes = bytes - limits.max_bytes;
    if (limits.max_chars > 0) {
        const std::size_t chars = count_chars({data.Buf, bytes});
        if (chars > limits.max_chars) excess.chars = chars - limits.max_chars;
    }
    return excess;
}

// The offset from which the whole characters between it and `end` (never
// going below `floor`) make up at least `excess`; `floor` when they cannot.
int cut_start(const char* text, int floor, int end, Excess excess) {
    int at = end;
    std::size_t chars = 0;
    while (at > floor && (chars < excess.chars || static_cast<std::size_t>(end - at) < excess.bytes)) {
        --at;
        while (at > floor && is_continuation_byte(text[at])) --at;
        ++chars;
    }
    return at;
}

// The field's undo steps describe its text before a cut; replayed on the cut
// text they would reach past its end, so they go.
void forget_undo_steps() {
    ImStb::StbUndoState& undo = ImGui::GetCurrentContext()->InputTextState.Stb.undostate;
    undo.undo_point = 0;
    undo.undo_char_point = 0;
    undo.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
    undo.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
}

// Drops what an edit brought beyond the limits: the characters just before
// the cursor (the tail of a paste), then, should that not be enough, the end.
void cut_to_limits(ImGuiInputTextCallbackData& data, const Limits& limits) {
    Excess excess = excess_of(data, limits);
    if (!excess.any()) return;
    forget_undo_steps();
    const int from = cut_start(data.Buf, 0, data.CursorPos, excess);
    data.DeleteChars(from, data.CursorPos - from);
    excess = excess_of(data, limits);
    if (!excess.any()) return;
    const int keep = cut_start(data.Buf, 0, data.BufTextLen, excess);
    data.DeleteChars(keep, data.BufTextLen - keep);
}

struct FieldData {
    std::string* text = nullptr;
    Limits limits;
};

// The limits an edit of `text` may reach: a text already beyond a limit
// (from a file or another field) may keep its length, never grow.
Limits limits_for(const std::string& text, const TextFieldOptions& options) {
    Limits limits{options.max_chars, options.max_bytes};
    if (limits.max_chars > 0) limits.max_chars = std::max(limits.max_chars, count_chars(text));
    if (limits.max_bytes > 0) limits.max_bytes = std::max(limits.max_bytes, text.size());
    return limits;
}

TextEditorOptions editor_options(const TextFieldOptions& options, bool read_only) {
    const float width = options.width < 0.0f ? -FLT_MIN : options.width;
    return {.hint = options.hint,
            .size = {width, options.height},
            .read_only = read_only,
            .max_chars = options.max_chars,
            .max_bytes = options.max_bytes};
}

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
            if (state.HasSelection()) break;
            const Limits& limits = field.limits;
            const bool chars_full = limits.max_chars > 0 && state.CurLenW >= static_cast<int>(limits.max_chars);
            const bool bytes_full = limits.max_bytes > 0 && static_cast<std::size_t>(state.CurLenA) +
                                                                 utf8_length(data->EventChar) >
                                                             limits.max_bytes;
            if (chars_full || bytes_full) return 1;
            break;
        }
        case ImGuiInputTextFlags_CallbackEdit: cut_to_limits(*data, field.limits); break;
        default: break;
    }
    return 0;
}

}  // namespace

std::size_t count_chars(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return !is_continuation_byte(c); }));
}

bool text_field(std::string_view id, std::string& text, const TextFieldOptions& options) {
    if (options.multiline) {
        const std::string* changed = text_editor(id, text, editor_options(options, false));
        if (changed != nullptr) text = *changed;
        return changed != nullptr;
    }
    const std::string label = "##" + std::string(id);
    const std::string hint(options.hint);
    FieldData data{&text, limits_for(text, options)};
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit;
    if (options.max_chars > 0 || options.max_bytes > 0) flags |= ImGuiInputTextFlags_CallbackCharFilter;
    const float width = options.width < 0.0f ? -FLT_MIN : options.width;
    // The string's buffer always has room for the terminating zero ImGui writes.
    return ImGui::InputTextEx(label.c_str(), hint.empty() ? nullptr : hint.c_str(), text.data(),
                              static_cast<int>(text.capacity()) + 1, {width, 0.0f}, flags, field_callback, &data);
}

void text_view(std::string_view id, std::string_view text, const TextFieldOptions& options) {
    text_editor(id, text, editor_options(options, true));
}

std::optional<TextSpan> field_selection(ImGuiID id) {
    if (const auto selection = editor_selection(id)) return selection;
    const ImGuiInputTextState& state = ImGui::GetCurrentContext()->InputTextState;
    if (id == 0 || state.ID != id) return std::nullopt;
    return TextSpan{std::min(state.Stb.select_start, state.Stb.select_end),
                    std::max(state.Stb.select_start, state.Stb.select_end)};
}

void select_in_field(ImGuiID id, TextSpan span) {
    if (select_in_editor(id, span)) return;
    ImGuiInputTextState& state = ImGui::GetCurrentContext()->InputTextState;
    if (id == 0 || state.ID != id) return;
    state.Stb.select_start = span.start;
    state.Stb.select_end = state.Stb.cursor = span.end;
    state.CursorClamp();
}

bool field_read_only(ImGuiID id) {
    if (const auto read_only = editor_read_only(id)) return *read_only;
    const ImGuiInputTextState& state = ImGui::GetCurrentContext()->InputTextState;
    return id != 0 && state.ID == id && (state.Flags & ImGuiInputTextFlags_ReadOnly) != 0;
}

}  // namespace app::ui
