#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/text_wrap.hpp"

namespace app::ui {

// A stretch of text between two positions, start <= end.
struct TextSpan {
    int start = 0;
    int end = 0;
};

enum class CaretMove { Left, Right, WordLeft, WordRight, RowStart, RowEnd, TextStart, TextEnd, Up, Down };

// Typing that pauses this long (in seconds) starts a new undo step.
inline constexpr double typing_pause = 1.0;

// The editing state of one text: its characters, the cursor, the selection,
// the undo steps, and the rows the text wraps to. Positions count code
// points; the cursor and the selection ends move by what a reader sees as
// one character (a letter with its accents, an emoji sequence, a flag,
// CR LF). The rows are laid out again only after the text, the width or the
// font changed. No text ever holds U+0000.
class TextEditBuffer {
public:
    explicit TextEditBuffer(std::string_view utf8 = {});
    ~TextEditBuffer();
    TextEditBuffer(TextEditBuffer&&) noexcept;
    TextEditBuffer& operator=(TextEditBuffer&&) noexcept;

    // Replaces the text from outside: the cursor stays within it, the undo
    // steps go since they describe another text.
    void assign(std::string_view utf8);
    [[nodiscard]] const std::string& utf8() const;
    [[nodiscard]] std::u32string_view chars() const;
    [[nodiscard]] int size() const;
    // Changes with every edit.
    [[nodiscard]] std::uint64_t version() const;

    // Wraps at `width` points, characters measured by `advance`; `font` and
    // `font_size` tell one measure from another.
    void set_wrap(float width, CharAdvance advance, const void* font, float font_size);
    [[nodiscard]] const std::vector<WrapRow>& rows();
    // The row the cursor shows on: at the position where a row wrapped
    // inside a word, the end of the upper row after End (or after typing
    // there), else the start of the lower one. Then the x of a position
    // within the row it shows on (the cursor's own position on the cursor's
    // row), or from the start of the row `row`.
    [[nodiscard]] int cursor_row();
    [[nodiscard]] float x_of(int index);
    [[nodiscard]] float x_in_row(int row, int index);

    [[nodiscard]] int cursor() const;
    [[nodiscard]] TextSpan selection() const;
    [[nodiscard]] bool has_selection() const;
    // Selects from `anchor` to `cursor`, each kept within the text.
    void select(int anchor, int cursor);
    void select_all();
    // The word (or the run of separators) around a position.
    void select_word(int index);
    // Moves the cursor, extending the selection when `extend`; Up and Down
    // move by `rows` rows and keep the column the cursor came from, and go
    // to the text's start or end past its first or last row.
    void move(CaretMove move, bool extend, int rows = 1);
    // Places the cursor at `x` on the row `row` (clamped to the rows).
    void place(float x, int row, bool extend);

    // Edits, each one undo step. Insertion replaces the selection.
    void insert(std::u32string_view text);
    // Typed text, `now` in seconds: it undoes in runs (a word and the spaces
    // after it, typed at the cursor without a pause of `typing_pause`)
    // rather than a character at a time. Any other edit or move ends a run.
    void type(std::u32string_view text, double now);
    void erase_back(bool word);
    void erase_forward(bool word);
    void erase_selection();
    // Undo brings the text and the selection back as they were before the
    // step; the oldest steps go first when the steps grow very large.
    void undo();
    void redo();
    [[nodiscard]] std::string selected_utf8() const;

private:
    struct Engine;
    struct Place {
        int index = 0;
        bool at_row_end = false;
    };
    [[nodiscard]] Place index_at(int row, float x);
    void put_cursor(int index, bool extend);
    // Replaces [from, to) with `text` as one undo step; the cursor goes after it.
    void replace(int from, int to, std::u32string_view text);

    std::unique_ptr<Engine> engine_;
};

// UTF-8 text as code points; a broken sequence becomes U+FFFD and U+0000 is
// left out.
[[nodiscard]] std::u32string decode_text(std::string_view utf8);

}  // namespace app::ui
