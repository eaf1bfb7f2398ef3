#include "app/ui/text_edit_buffer.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

#include <imgui.h>

#include "base/utf8.hpp"

// The editing engine Dear ImGui's own fields are built on, set up here for
// code points and for rows of our own wrapping. Its macros are undefined at
// the end of this file, and its header guard before it, so that this file
// stays apart from ImGui's own instance of it.
namespace app::ui::stb_engine {

// Keys as the engine takes them; characters are below them.
enum StbKey : int {
    stb_key_left = 0x200000,
    stb_key_right = 0x200001,
    stb_key_up = 0x200002,
    stb_key_down = 0x200003,
    stb_key_linestart = 0x200004,
    stb_key_lineend = 0x200005,
    stb_key_textstart = 0x200006,
    stb_key_textend = 0x200007,
    stb_key_delete = 0x200008,
    stb_key_backspace = 0x200009,
    stb_key_undo = 0x20000A,
    stb_key_redo = 0x20000B,
    stb_key_wordleft = 0x20000C,
    stb_key_wordright = 0x20000D,
    stb_key_pgup = 0x20000E,
    stb_key_pgdown = 0x20000F,
    stb_key_shift = 0x400000,
};

inline constexpr int stb_undo_steps = 99;
inline constexpr int stb_undo_chars = 4096;

struct StbText {
    std::u32string chars;
    std::vector<WrapRow> rows;
    bool rows_stale = true;
    float width = 1.0e30f;
    CharAdvance advance = [](char32_t) { return 1.0f; };
    const void* font = nullptr;
    float font_size = 0.0f;
    std::uint64_t version = 0;
};

void lay_out_rows(StbText& text) {
    if (!text.rows_stale) return;
    text.rows = wrap_rows(text.chars, text.width, text.advance);
    text.rows_stale = false;
}

bool is_word_separator(char32_t c) {
    return is_wrap_space(c) || c == U'\n' || c == U'\r' || c == U',' || c == U';' || c == U'(' || c == U')' ||
           c == U'{' || c == U'}' || c == U'[' || c == U']' || c == U'|' || c == U'.' || c == U'!' || c == U'?' ||
           c == U':' || c == U'"';
}

int stb_length(const StbText* text) { return static_cast<int>(text->chars.size()); }

char32_t stb_char_at(const StbText* text, int index) { return text->chars[static_cast<std::size_t>(index)]; }

float stb_char_width(StbText* text, int row_start, int offset) {
    const char32_t c = text->chars[static_cast<std::size_t>(row_start + offset)];
    return c == U'\n' ? -1.0f : text->advance(c);
}

bool stb_insert_chars(StbText* text, int at, const char32_t* chars, int count) {
    text->chars.insert(static_cast<std::size_t>(at), chars, static_cast<std::size_t>(count));
    text->rows_stale = true;
    ++text->version;
    return true;
}

void stb_delete_chars(StbText* text, int at, int count) {
    text->chars.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    text->rows_stale = true;
    ++text->version;
}

#ifdef INCLUDE_STB_TEXTEDIT_H
#undef INCLUDE_STB_TEXTEDIT_H
#endif
#undef STB_TEXTEDIT_STRING
#undef STB_TEXTEDIT_CHARTYPE
#undef STB_TEXTEDIT_GETWIDTH_NEWLINE
#undef STB_TEXTEDIT_UNDOSTATECOUNT
#undef STB_TEXTEDIT_UNDOCHARCOUNT
#undef STB_TEXTEDIT_MOVEWORDLEFT
#undef STB_TEXTEDIT_MOVEWORDRIGHT
#undef STB_TEXT_HAS_SELECTION
#undef STB_TEXTEDIT_KEYTYPE

}  // namespace app::ui::stb_engine

// Row layout for the engine: each row one unit high.
#define STB_TEXTEDIT_STRING StbText
#define STB_TEXTEDIT_CHARTYPE char32_t
#define STB_TEXTEDIT_GETWIDTH_NEWLINE (-1.0f)
#define STB_TEXTEDIT_UNDOSTATECOUNT stb_undo_steps
#define STB_TEXTEDIT_UNDOCHARCOUNT stb_undo_chars
#define STB_TEXTEDIT_STRINGLEN(obj) stb_length(obj)
#define STB_TEXTEDIT_LAYOUTROW(row, obj, start) stb_layout_row(row, obj, start)
#define STB_TEXTEDIT_GETWIDTH(obj, start, offset) stb_char_width(obj, start, offset)
#define STB_TEXTEDIT_KEYTOTEXT(key) ((key) >= 0x200000 ? -1 : static_cast<int>(key))
#define STB_TEXTEDIT_GETCHAR(obj, index) stb_char_at(obj, index)
#define STB_TEXTEDIT_NEWLINE U'\n'
#define STB_TEXTEDIT_IS_SPACE(c) is_word_separator(c)
#define STB_TEXTEDIT_DELETECHARS(obj, at, count) stb_delete_chars(obj, at, count)
#define STB_TEXTEDIT_INSERTCHARS(obj, at, chars, count) stb_insert_chars(obj, at, chars, count)
#define STB_TEXTEDIT_K_LEFT stb_key_left
#define STB_TEXTEDIT_K_RIGHT stb_key_right
#define STB_TEXTEDIT_K_UP stb_key_up
#define STB_TEXTEDIT_K_DOWN stb_key_down
#define STB_TEXTEDIT_K_LINESTART stb_key_linestart
#define STB_TEXTEDIT_K_LINEEND stb_key_lineend
#define STB_TEXTEDIT_K_TEXTSTART stb_key_textstart
#define STB_TEXTEDIT_K_TEXTEND stb_key_textend
#define STB_TEXTEDIT_K_DELETE stb_key_delete
#define STB_TEXTEDIT_K_BACKSPACE stb_key_backspace
#define STB_TEXTEDIT_K_UNDO stb_key_undo
#define STB_TEXTEDIT_K_REDO stb_key_redo
#define STB_TEXTEDIT_K_WORDLEFT stb_key_wordleft
#define STB_TEXTEDIT_K_WORDRIGHT stb_key_wordright
#define STB_TEXTEDIT_K_PGUP stb_key_pgup
#define STB_TEXTEDIT_K_PGDOWN stb_key_pgdown
#define STB_TEXTEDIT_K_SHIFT stb_key_shift

namespace app::ui::stb_engine {

#include <imstb_textedit.h>

void stb_layout_row(StbTexteditRow* out, StbText* text, int start) {
    lay_out_rows(*text);
    const WrapRow& row = text->rows[static_cast<std::size_t>(row_of(text->rows, start))];
    out->x0 = 0.0f;
    out->x1 = row.width;
    out->baseline_y_delta = 1.0f;
    out->ymin = 0.0f;
    out->ymax = 1.0f;
    out->num_chars = row.end - start;
}

#define STB_TEXTEDIT_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <imstb_textedit.h>
#pragma GCC diagnostic pop

}  // namespace app::ui::stb_engine

#undef STB_TEXTEDIT_IMPLEMENTATION
#undef STB_TEXTEDIT_STRING
#undef STB_TEXTEDIT_CHARTYPE
#undef STB_TEXTEDIT_GETWIDTH_NEWLINE
#undef STB_TEXTEDIT_UNDOSTATECOUNT
#undef STB_TEXTEDIT_UNDOCHARCOUNT
#undef STB_TEXTEDIT_STRINGLEN
#undef STB_TEXTEDIT_LAYOUTROW
#undef STB_TEXTEDIT_GETWIDTH
#undef STB_TEXTEDIT_KEYTOTEXT
#undef STB_TEXTEDIT_GETCHAR
#undef STB_TEXTEDIT_NEWLINE
#undef STB_TEXTEDIT_IS_SPACE
#undef STB_TEXTEDIT_DELETECHARS
#undef STB_TEXTEDIT_INSERTCHARS
#undef STB_TEXTEDIT_MOVEWORDLEFT
#undef STB_TEXTEDIT_MOVEWORDRIGHT
#undef STB_TEXT_HAS_SELECTION
#undef STB_TEXTEDIT_KEYTYPE
#undef STB_TEXTEDIT_memmove
#undef STB_TEXTEDIT_K_LEFT
#undef STB_TEXTEDIT_K_RIGHT
#undef STB_TEXTEDIT_K_UP
#undef STB_TEXTEDIT_K_DOWN
#undef STB_TEXTEDIT_K_LINESTART
#undef STB_TEXTEDIT_K_LINEEND
#undef STB_TEXTEDIT_K_TEXTSTART
#undef STB_TEXTEDIT_K_TEXTEND
#undef STB_TEXTEDIT_K_DELETE
#undef STB_TEXTEDIT_K_BACKSPACE
#undef STB_TEXTEDIT_K_UNDO
#undef STB_TEXTEDIT_K_REDO
#undef STB_TEXTEDIT_K_WORDLEFT
#undef STB_TEXTEDIT_K_WORDRIGHT
#undef STB_TEXTEDIT_K_PGUP
#undef STB_TEXTEDIT_K_PGDOWN
#undef STB_TEXTEDIT_K_SHIFT

namespace app::ui {

namespace {

using stb_engine::StbText;

constexpr int stb_shift = stb_engine::stb_key_shift;

std::string encode_text(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (const char32_t c : chars) base::append_utf8(out, c);
    return out;
}

}  // namespace

std::u32string decode_text(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const base::Utf8Char c = base::decode_utf8_at(utf8, at);
        out.push_back(c.code_point);
        at += c.length;
    }
    return out;
}

struct TextEditBuffer::Engine {
    StbText text;
    stb_engine::STB_TexteditState state{};
    mutable std::string utf8;
    mutable std::uint64_t utf8_version = ~std::uint64_t{0};
    std::optional<float> column;  // the x that Up and Down keep

    void key(int code) { stb_engine::stb_textedit_key(&text, &state, code); }
};

TextEditBuffer::TextEditBuffer(std::string_view utf8) : engine_(std::make_unique<Engine>()) {
    stb_engine::stb_textedit_initialize_state(&engine_->state, 0);
    assign(utf8);
}

TextEditBuffer::~TextEditBuffer() = default;
TextEditBuffer::TextEditBuffer(TextEditBuffer&&) noexcept = default;
TextEditBuffer& TextEditBuffer::operator=(TextEditBuffer&&) noexcept = default;

void TextEditBuffer::assign(std::string_view utf8) {
    Engine& e = *engine_;
    e.text.chars = decode_text(utf8);
    e.text.rows_stale = true;
    ++e.text.version;
    stb_engine::StbUndoState& undo = e.state.undostate;
    undo.undo_point = 0;
    undo.undo_char_point = 0;
    undo.redo_point = stb_engine::stb_undo_steps;
    undo.redo_char_point = stb_engine::stb_undo_chars;
    stb_engine::stb_textedit_clamp(&e.text, &e.state);
    e.column.reset();
}

const std::string& TextEditBuffer::utf8() const {
    const Engine& e = *engine_;
    if (e.utf8_version != e.text.version) {
        e.utf8 = encode_text(e.text.chars);
        e.utf8_version = e.text.version;
    }
    return e.utf8;
}

std::u32string_view TextEditBuffer::chars() const { return engine_->text.chars; }

int TextEditBuffer::size() const { return static_cast<int>(engine_->text.chars.size()); }

std::uint64_t TextEditBuffer::version() const { return engine_->text.version; }

void TextEditBuffer::set_wrap(float width, CharAdvance advance, const void* font, float font_size) {
    StbText& text = engine_->text;
    if (text.width == width && text.font == font && text.font_size == font_size) return;
    text.width = width;
    text.advance = std::move(advance);
    text.font = font;
    text.font_size = font_size;
    text.rows_stale = true;
    engine_->column.reset();
}

const std::vector<WrapRow>& TextEditBuffer::rows() {
    stb_engine::lay_out_rows(engine_->text);
    return engine_->text.rows;
}

int TextEditBuffer::cursor_row() { return row_of(rows(), cursor()); }

float TextEditBuffer::x_of(int index) { return x_in_row(row_of(rows(), index), index); }

float TextEditBuffer::x_in_row(int row_index, int index) {
    const WrapRow& row = rows()[static_cast<std::size_t>(row_index)];
    const StbText& text = engine_->text;
    float x = 0.0f;
    for (int i = row.start; i < index && i < row.end; ++i) {
        const char32_t c = text.chars[static_cast<std::size_t>(i)];
        if (c != U'\n' && c != U'\r') x += text.advance(c);
    }
    return x;
}

int TextEditBuffer::cursor() const { return engine_->state.cursor; }

TextSpan TextEditBuffer::selection() const {
    const auto& state = engine_->state;
    // Without a selection the engine leaves its ends where they were; the cursor is what counts.
    if (state.select_start == state.select_end) return {state.cursor, state.cursor};
    return {std::min(state.select_start, state.select_end), std::max(state.select_start, state.select_end)};
}

bool TextEditBuffer::has_selection() const { return engine_->state.select_start != engine_->state.select_end; }

void TextEditBuffer::select(int anchor, int cursor) {
    auto& state = engine_->state;
    state.select_start = std::clamp(anchor, 0, size());
    state.select_end = state.cursor = std::clamp(cursor, 0, size());
    engine_->column.reset();
}

void TextEditBuffer::select_all() { select(0, size()); }

void TextEditBuffer::select_word(int index) {
    const std::u32string_view text = chars();
    index = std::clamp(index, 0, size());
    // A click just after a word's last letter takes that word.
    const bool word_here = index < size() && !stb_engine::is_word_separator(text[static_cast<std::size_t>(index)]);
    const bool word_before = index > 0 && !stb_engine::is_word_separator(text[static_cast<std::size_t>(index) - 1]);
    if (!word_here && !word_before) {
        select(index, std::min(index + 1, size()));
        return;
    }
    int start = index;
    int end = index;
    while (start > 0 && !stb_engine::is_word_separator(text[static_cast<std::size_t>(start) - 1])) --start;
    while (end < size() && !stb_engine::is_word_separator(text[static_cast<std::size_t>(end)])) ++end;
    select(start, end);
}

int TextEditBuffer::index_at(int row, float x) {
    const std::vector<WrapRow>& all = rows();
    row = std::clamp(row, 0, static_cast<int>(all.size()) - 1);
    const WrapRow& r = all[static_cast<std::size_t>(row)];
    const int last = row_last_position(all, row);
    const StbText& text = engine_->text;
    float left = 0.0f;
    for (int i = r.start; i < last; ++i) {
        const char32_t c = text.chars[static_cast<std::size_t>(i)];
        const float w = c == U'\r' ? 0.0f : text.advance(c);
        if (x < left + w * 0.5f) return i;
        left += w;
    }
    return last;
}

void TextEditBuffer::put_cursor(int index, bool extend) {
    auto& state = engine_->state;
    if (extend) {
        if (state.select_start == state.select_end) state.select_start = state.cursor;
        state.select_end = index;
    } else {
        state.select_start = state.select_end = index;
    }
    state.cursor = index;
}

void TextEditBuffer::move(CaretMove move, bool extend, int rows_to_move) {
    Engine& e = *engine_;
    const int shift = extend ? stb_shift : 0;
    switch (move) {
        case CaretMove::Left: e.key(stb_engine::stb_key_left | shift); break;
        case CaretMove::Right: e.key(stb_engine::stb_key_right | shift); break;
        case CaretMove::WordLeft: e.key(stb_engine::stb_key_wordleft | shift); break;
        case CaretMove::WordRight: e.key(stb_engine::stb_key_wordright | shift); break;
        case CaretMove::TextStart: e.key(stb_engine::stb_key_textstart | shift); break;
        case CaretMove::TextEnd: e.key(stb_engine::stb_key_textend | shift); break;
        case CaretMove::RowStart: put_cursor(rows()[static_cast<std::size_t>(cursor_row())].start, extend); break;
        case CaretMove::RowEnd: put_cursor(row_last_position(rows(), cursor_row()), extend); break;
        case CaretMove::Up:
        case CaretMove::Down: {
            const float column = e.column.value_or(x_of(cursor()));
            const int from = cursor_row();
            const int last_row = static_cast<int>(rows().size()) - 1;
            const int to = move == CaretMove::Up ? from - rows_to_move : from + rows_to_move;
            int index = 0;
            if (to < 0) index = rows_to_move > 1 ? 0 : cursor();
            else if (to > last_row) index = rows_to_move > 1 ? size() : cursor();
            else index = index_at(to, column);
            put_cursor(index, extend);
            e.column = column;
            return;
        }
    }
    e.column.reset();
}

void TextEditBuffer::place(float x, int row, bool extend) {
    put_cursor(index_at(row, x), extend);
    engine_->column.reset();
}

void TextEditBuffer::insert(std::u32string_view text) {
    Engine& e = *engine_;
    if (text.empty()) {
        erase_selection();
        return;
    }
    stb_engine::stb_textedit_paste(&e.text, &e.state, text.data(), static_cast<int>(text.size()));
    e.column.reset();
}

void TextEditBuffer::type(std::u32string_view text, double) { insert(text); }

void TextEditBuffer::erase_back(bool word) {
    Engine& e = *engine_;
    if (word && !has_selection()) e.key(stb_engine::stb_key_wordleft | stb_shift);
    e.key(stb_engine::stb_key_backspace);
    e.column.reset();
}

void TextEditBuffer::erase_forward(bool word) {
    Engine& e = *engine_;
    if (word && !has_selection()) e.key(stb_engine::stb_key_wordright | stb_shift);
    e.key(stb_engine::stb_key_delete);
    e.column.reset();
}

void TextEditBuffer::erase_selection() {
    stb_engine::stb_textedit_cut(&engine_->text, &engine_->state);
    engine_->column.reset();
}

void TextEditBuffer::undo() {
    engine_->key(stb_engine::stb_key_undo);
    select(cursor(), cursor());
}

void TextEditBuffer::redo() {
    engine_->key(stb_engine::stb_key_redo);
    select(cursor(), cursor());
}

std::string TextEditBuffer::selected_utf8() const {
    const TextSpan span = selection();
    return encode_text(chars().substr(static_cast<std::size_t>(span.start),
                                      static_cast<std::size_t>(span.end - span.start)));
}

}  // namespace app::ui
