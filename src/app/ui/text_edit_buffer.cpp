/*
 * Holds an editable text as code points and performs the edits on it: caret moves by cluster,
 * word, row or whole text, mouse placement, selection, insertion, typing, erasing, undo and redo.
 * The Engine keeps the text with a version counter, and utf8() and rows() rebuild their cached
 * UTF-8 and wrapped rows only after the text or the wrap settings change. Each edit through the
 * public replace records an undo step holding the replaced text and the prior selection. type
 * extends the newest step while keys follow quickly, so one undo removes a typed run. Until
 * set_wrap is called, rows use a huge width and an advance of 1.
 */
#include "app/ui/text_edit_buffer.hpp"

#include <algorithm>
#include <deque>
#include <optional>

#include "app/ui/grapheme_clusters.hpp"
#include "base/utf8.hpp"

namespace app::ui {

namespace {

// Undo keeps at most this many steps, and drops its oldest steps once they
// hold more than this many characters together; the newest step always
// stays, however large.
constexpr std::size_t undo_step_limit = 1000;
constexpr std::size_t undo_char_budget = 4'000'000;

// Reserves one byte per code point, the least that UTF-8 needs.
std::string encode_text(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (const char32_t c : chars) base::append_utf8(out, c);
    return out;
}

// NUL is removed from input, as decode_text also drops it, so the text never holds U+0000.
std::u32string without_nul(std::u32string_view text) {
    std::u32string out(text);
    std::erase(out, U'\0');
    return out;
}

bool is_word_separator(char32_t c) {
    return is_wrap_space(c) || c == U'\n' || c == U'\r' || c == U',' || c == U';' || c == U'(' || c == U')' ||
           c == U'{' || c == U'}' || c == U'[' || c == U']' || c == U'|' || c == U'.' || c == U'!' || c == U'?' ||
           c == U':' || c == U'"';
}

// Where a word move stops: the start of a word, on a cluster boundary.
bool is_word_stop(std::u32string_view text, int index) {
    // The text's two ends are always stops.
    if (index <= 0 || index >= static_cast<int>(text.size())) return true;
    return is_word_separator(text[static_cast<std::size_t>(index) - 1]) &&
           !is_word_separator(text[static_cast<std::size_t>(index)]) && is_cluster_boundary(text, index);
}

int word_left(std::u32string_view text, int from) {
    // Starts one before the caret, so a caret already on a word start goes to the previous word.
    // In "ab cd", from 3 it reaches 0, and from 5 it stops at 3.
    int at = from - 1;
    while (at > 0 && !is_word_stop(text, at)) --at;
    return std::max(at, 0);
}

int word_right(std::u32string_view text, int from) {
    // Goes to the start of the next word, not the end of this one: in "ab cd", from 0 it stops at
    // 3.
    int at = from + 1;
    while (at < static_cast<int>(text.size()) && !is_word_stop(text, at)) ++at;
    return std::min(at, static_cast<int>(text.size()));
}

// A typed run ends after a word and the spaces that follow it.
bool is_typing_gap(char32_t c) { return is_wrap_space(c) || c == U'\n'; }

}  // namespace

std::u32string decode_text(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const base::Utf8Char c = base::decode_utf8_at(utf8, at);
        if (c.code_point != U'\0') out.push_back(c.code_point);
        at += c.length;
    }
    return out;
}

struct TextEditBuffer::Engine {
    // One undoable change: `removed` at `at` replaced by `added`, and the
    // selection before it.
    struct UndoStep {
        int at = 0;
        std::u32string removed;
        std::u32string added;
        int anchor_before = 0;
        int cursor_before = 0;

        [[nodiscard]] std::size_t chars() const { return removed.size() + added.size(); }
    };

    std::u32string chars;
    std::uint64_t version = 0;
    // Cached UTF-8 of chars, valid while utf8_version equals version; ~0 marks it as never built.
    mutable std::string utf8;
    mutable std::uint64_t utf8_version = ~std::uint64_t{0};

    std::vector<WrapRow> rows;
    bool rows_stale = true;
    float width = 1.0e30f;
    CharAdvance advance = [](char32_t) { return 1.0f; };
    const void* font = nullptr;
    float font_size = 0.0f;

    int anchor = 0;
    int cursor = 0;
    // At the position where a row wrapped inside a word, the cursor shows at
    // the upper row's end rather than the lower row's start.
    bool at_row_end = false;
    std::optional<float> column;  // the x that Up and Down keep

    std::deque<UndoStep> undo;
    std::vector<UndoStep> redo;
    std::size_t undo_chars = 0;
    // The newest undo step is a typed run that more typing may extend.
    bool run_open = false;
    double run_time = 0.0;

    // Raw replacement with no undo record; bumping version and marking rows stale make both caches
    // rebuild.
    void replace(int at, int count, std::u32string_view text) {
        chars.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(count), text);
        rows_stale = true;
        ++version;
    }

    void push_undo(UndoStep step) {
        undo_chars += step.chars();
        undo.push_back(std::move(step));
        trim_undo();
    }

    void trim_undo() {
        // Drops the oldest steps beyond 1000, and drops them while the character budget is
        // exceeded, keeping at least the newest step.
        while (undo.size() > undo_step_limit || (undo_chars > undo_char_budget && undo.size() > 1)) {
            undo_chars -= undo.front().chars();
            undo.pop_front();
        }
    }

    // Used when the whole text is replaced, since the recorded positions no longer match.
    void forget_undo() {
        undo.clear();
        redo.clear();
        undo_chars = 0;
        run_open = false;
    }
};

TextEditBuffer::TextEditBuffer(std::string_view utf8) : engine_(std::make_unique<Engine>()) { assign(utf8); }

TextEditBuffer::~TextEditBuffer() = default;
TextEditBuffer::TextEditBuffer(TextEditBuffer&&) noexcept = default;
TextEditBuffer& TextEditBuffer::operator=(TextEditBuffer&&) noexcept = default;

// Replaces the text without an undo step and forgets all history; the old anchor and cursor move
// to their cluster starts in the new text.
void TextEditBuffer::assign(std::string_view utf8) {
    Engine& e = *engine_;
    e.chars = decode_text(utf8);
    e.rows_stale = true;
    ++e.version;
    e.forget_undo();
    e.anchor = cluster_start(e.chars, e.anchor);
    e.cursor = cluster_start(e.chars, e.cursor);
    e.at_row_end = false;
    e.column.reset();
}

// Re-encodes only when the version has changed since the last encoding.
const std::string& TextEditBuffer::utf8() const {
    const Engine& e = *engine_;
    if (e.utf8_version != e.version) {
        e.utf8 = encode_text(e.chars);
        e.utf8_version = e.version;
    }
    return e.utf8;
}

std::u32string_view TextEditBuffer::chars() const { return engine_->chars; }

int TextEditBuffer::size() const { return static_cast<int>(engine_->chars.size()); }

std::uint64_t TextEditBuffer::version() const { return engine_->version; }

void TextEditBuffer::set_wrap(float width, CharAdvance advance, const void* font, float font_size) {
    Engine& e = *engine_;
    // The advance function is taken only when width, font or font size differ; a new function with
    // the same three values is ignored.
    if (e.width == width && e.font == font && e.font_size == font_size) return;
    e.width = width;
    e.advance = std::move(advance);
    e.font = font;
    e.font_size = font_size;
    e.rows_stale = true;
    e.column.reset();
}

const std::vector<WrapRow>& TextEditBuffer::rows() {
    Engine& e = *engine_;
    if (e.rows_stale) {
        e.rows = wrap_rows(e.chars, e.width, e.advance);
        e.rows_stale = false;
    }
    return e.rows;
}

// With at_row_end set and the cursor on the start of a row whose previous row wrapped inside a
// word, the cursor shows at the end of that previous row.
int TextEditBuffer::cursor_row() {
    const std::vector<WrapRow>& all = rows();
    const Engine& e = *engine_;
    const int row = row_of(all, e.cursor);
    const bool shows_above = e.at_row_end && row > 0 && all[static_cast<std::size_t>(row)].start == e.cursor &&
                             wraps_inside_word(e.chars, all, row - 1);
    return shows_above ? row - 1 : row;
}

float TextEditBuffer::x_of(int index) {
    // Only the cursor itself may show on the upper row; any other index uses the row that holds
    // it.
    return x_in_row(index == cursor() ? cursor_row() : row_of(rows(), index), index);
}

float TextEditBuffer::x_in_row(int row_index, int index) {
    const WrapRow& row = rows()[static_cast<std::size_t>(row_index)];
    const Engine& e = *engine_;
    float x = 0.0f;
    // Sums the advances before index, capped at the row's end and skipping CR and LF, which have
    // no width.
    for (int i = row.start; i < index && i < row.end; ++i) {
        const char32_t c = e.chars[static_cast<std::size_t>(i)];
        if (c != U'\n' && c != U'\r') x += e.advance(c);
    }
    return x;
}

int TextEditBuffer::cursor() const { return engine_->cursor; }

TextSpan TextEditBuffer::selection() const {
    const Engine& e = *engine_;
    return {std::min(e.anchor, e.cursor), std::max(e.anchor, e.cursor)};
}

bool TextEditBuffer::has_selection() const { return engine_->anchor != engine_->cursor; }

// Clamps both ends into the text and ends the typing run, so the next keystroke starts a new undo
// step.
void TextEditBuffer::select(int anchor, int cursor) {
    Engine& e = *engine_;
    e.anchor = std::clamp(anchor, 0, size());
    e.cursor = std::clamp(cursor, 0, size());
    e.at_row_end = false;
    e.column.reset();
    e.run_open = false;
}

void TextEditBuffer::select_all() { select(0, size()); }

void TextEditBuffer::select_word(int index) {
    const std::u32string_view text = chars();
    index = std::clamp(index, 0, size());
    const auto word_at = [&](int i) { return !is_word_separator(text[static_cast<std::size_t>(i)]); };
    // A click just after a word's last letter takes that word.
    const bool word_here = index < size() && word_at(index);
    // In "ab cd", a click at 2, just after b, finds a space here and a letter before it, and
    // selects 0 to 2.
    const bool word_before = index > 0 && word_at(index - 1);
    // Between two separators, the cluster at the index is selected instead.
    if (!word_here && !word_before) {
        const int start = cluster_start(text, index);
        select(start, next_cluster_boundary(text, start));
        return;
    }
    int start = index;
    int end = index;
    while (start > 0 && word_at(start - 1)) --start;
    while (end < size() && word_at(end)) ++end;
    // The end is pushed to a cluster boundary so that a trailing combining mark is not split off.
    const int cluster_end = is_cluster_boundary(text, end) ? end : next_cluster_boundary(text, end);
    select(cluster_start(text, start), cluster_end);
}

// Walks the row cluster by cluster and returns the first cluster whose midpoint lies right of x.
// With single-character clusters 10 wide from 0, x = 14 passes the first (midpoint 5) and stops
// before the second (midpoint 15), giving 1.
TextEditBuffer::Place TextEditBuffer::index_at(int row, float x) {
    const std::vector<WrapRow>& all = rows();
    row = std::clamp(row, 0, static_cast<int>(all.size()) - 1);
    const WrapRow& r = all[static_cast<std::size_t>(row)];
    const Engine& e = *engine_;
    const int last = row_last_position(e.chars, all, row);
    float left = 0.0f;
    for (int i = r.start; i < last;) {
        const int next = std::min(next_cluster_boundary(e.chars, i), last);
        float w = 0.0f;
        for (int j = i; j < next; ++j) {
            const char32_t c = e.chars[static_cast<std::size_t>(j)];
            if (c != U'\r' && c != U'\n') w += e.advance(c);
        }
        if (x < left + w * 0.5f) return {i, false};
        left += w;
        i = next;
    }
    // Past the last cluster the place is the row's last position, shown at the row's end when the
    // row wraps inside a word there.
    return {last, last == r.end && wraps_inside_word(e.chars, all, row)};
}

void TextEditBuffer::put_cursor(int index, bool extend) {
    Engine& e = *engine_;
    if (!extend) e.anchor = index;
    e.cursor = index;
    e.at_row_end = false;
    e.run_open = false;
}

void TextEditBuffer::move(CaretMove move, bool extend, int rows_to_move) {
    Engine& e = *engine_;
    const std::u32string_view text = e.chars;
    // Without Shift, a sideways move first drops the selection at its near end.
    const bool collapse = has_selection() && !extend;
    switch (move) {
        case CaretMove::Left:
            put_cursor(collapse ? selection().start : previous_cluster_boundary(text, e.cursor), extend);
            break;
        case CaretMove::Right:
            put_cursor(collapse ? selection().end : next_cluster_boundary(text, e.cursor), extend);
            break;
        case CaretMove::WordLeft:
            put_cursor(collapse ? selection().start : word_left(text, e.cursor), extend);
            break;
        case CaretMove::WordRight:
            put_cursor(collapse ? selection().end : word_right(text, e.cursor), extend);
            break;
        case CaretMove::TextStart:
            put_cursor(0, extend);
            break;
        case CaretMove::TextEnd:
            put_cursor(size(), extend);
            break;
        case CaretMove::RowStart:
            put_cursor(rows()[static_cast<std::size_t>(cursor_row())].start, extend);
            break;
        case CaretMove::RowEnd: {
            const int row = cursor_row();
            const int last = row_last_position(text, rows(), row);
            put_cursor(last, extend);
            e.at_row_end = last == rows()[static_cast<std::size_t>(row)].end && wraps_inside_word(text, rows(), row);
            break;
        }
        case CaretMove::Up:
        case CaretMove::Down: {
            const int from = cursor_row();
            // The first vertical move stores the x and later ones reuse it, so passing a short row
            // does not pull the caret left for good.
            const float column = e.column.value_or(x_in_row(from, e.cursor));
            const int last_row = static_cast<int>(rows().size()) - 1;
            const int to = move == CaretMove::Up ? from - rows_to_move : from + rows_to_move;
            Place place;
            // Moving past the first or last row goes to the text's start or end.
            if (to < 0)
                place = {0, false};
            else if (to > last_row)
                place = {size(), false};
            else
                place = index_at(to, column);
            put_cursor(place.index, extend);
            e.at_row_end = place.at_row_end;
            e.column = column;
            return;
        }
    }
    // Every move other than Up and Down forgets the kept column.
    e.column.reset();
}

void TextEditBuffer::place(float x, int row, bool extend) {
    const Place place = index_at(row, x);
    put_cursor(place.index, extend);
    engine_->at_row_end = place.at_row_end;
    engine_->column.reset();
}

// Requires 0 <= from <= to <= size. It clears redo, records the step, puts both ends of the
// selection after the new text and ends any typing run.
void TextEditBuffer::replace(int from, int to, std::u32string_view text) {
    Engine& e = *engine_;
    Engine::UndoStep step{from, e.chars.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
                          std::u32string(text), e.anchor, e.cursor};
    e.redo.clear();
    e.push_undo(std::move(step));
    e.replace(from, to - from, text);
    e.anchor = e.cursor = from + static_cast<int>(text.size());
    // The cursor shows after what was typed, even where its row wrapped there.
    e.at_row_end = !text.empty();
    e.column.reset();
    e.run_open = false;
}

void TextEditBuffer::insert(std::u32string_view text) {
    const std::u32string kept = without_nul(text);
    // Text made only of NUL acts as erasing the selection.
    if (kept.empty()) {
        erase_selection();
        return;
    }
    replace(selection().start, selection().end, kept);
}

void TextEditBuffer::type(std::u32string_view text, double now) {
    const std::u32string kept = without_nul(text);
    if (kept.empty()) return;
    Engine& e = *engine_;
    Engine::UndoStep* run = e.run_open && !e.undo.empty() ? &e.undo.back() : nullptr;
    // Typing extends the open run only when nothing is selected, the caret is at the run's end and
    // the pause is at most typing_pause. It also breaks when the run ends in a space or newline
    // and this text starts with neither. So "hello" then " " is one step, and a following "w"
    // starts a new one.
    const bool continues =
        run != nullptr && !has_selection() && e.cursor == run->at + static_cast<int>(run->added.size()) &&
        now - e.run_time <= typing_pause && !(is_typing_gap(run->added.back()) && !is_typing_gap(kept.front()));
    if (continues) {
        run->added += kept;
        e.undo_chars += kept.size();
        // Uses Engine::replace, not the public replace, so no new undo step is made.
        e.replace(e.cursor, 0, kept);
        e.anchor = e.cursor = e.cursor + static_cast<int>(kept.size());
        e.at_row_end = true;
        e.column.reset();
        // The grown step may push undo past its character budget.
        e.trim_undo();
    } else {
        replace(selection().start, selection().end, kept);
    }
    // Set after either branch, with the time moved on at each keystroke, so the pause is measured
    // between keys.
    e.run_open = true;
    e.run_time = now;
}

void TextEditBuffer::erase_back(bool word) {
    if (has_selection()) {
        erase_selection();
        return;
    }
    const Engine& e = *engine_;
    // At the text's start, from equals the cursor and nothing is erased.
    const int from = word ? word_left(e.chars, e.cursor) : previous_cluster_boundary(e.chars, e.cursor);
    if (from < e.cursor) replace(from, e.cursor, {});
}

void TextEditBuffer::erase_forward(bool word) {
    if (has_selection()) {
        erase_selection();
        return;
    }
    const Engine& e = *engine_;
    const int to = word ? word_right(e.chars, e.cursor) : next_cluster_boundary(e.chars, e.cursor);
    if (to > e.cursor) replace(e.cursor, to, {});
}

void TextEditBuffer::erase_selection() {
    if (has_selection()) replace(selection().start, selection().end, {});
}

// Puts back the removed text, restores the selection from before the step (which also ends the
// typing run) and moves the step to redo.
void TextEditBuffer::undo() {
    Engine& e = *engine_;
    if (e.undo.empty()) return;
    Engine::UndoStep step = std::move(e.undo.back());
    e.undo.pop_back();
    e.undo_chars -= step.chars();
    e.replace(step.at, static_cast<int>(step.added.size()), step.removed);
    select(step.anchor_before, step.cursor_before);
    e.redo.push_back(std::move(step));
}

void TextEditBuffer::redo() {
    Engine& e = *engine_;
    if (e.redo.empty()) return;
    Engine::UndoStep step = std::move(e.redo.back());
    e.redo.pop_back();
    e.replace(step.at, static_cast<int>(step.removed.size()), step.added);
    const int end = step.at + static_cast<int>(step.added.size());
    select(end, end);
    // push_undo leaves redo untouched, so further steps can still be redone.
    e.push_undo(std::move(step));
}

std::string TextEditBuffer::selected_utf8() const {
    const TextSpan span = selection();
    return encode_text(
        chars().substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.end - span.start)));
}

}  // namespace app::ui
