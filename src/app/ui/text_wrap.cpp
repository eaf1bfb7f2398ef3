#include "app/ui/text_wrap.hpp"

#include <algorithm>

#include "app/ui/grapheme_clusters.hpp"
#include "base/utf8.hpp"

namespace app::ui {

bool is_wrap_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

namespace {

// Builds the rows of one text, tracking bytes alongside code points.
class RowBuilder {
public:
    explicit RowBuilder(std::u32string_view text) : text_(text) {}

    // Closes the row at `end` (exclusive) and starts the next one there.
    void close(int end) {
        WrapRow row{start_, end, byte_start_, byte_at(end), 0.0f};
        rows_.push_back(row);
        start_ = end;
        byte_start_ = row.byte_end;
    }

    [[nodiscard]] int start() const { return start_; }
    std::vector<WrapRow> take() { return std::move(rows_); }

private:
    // Byte offset of `index`, counted on from the current row's start.
    int byte_at(int index) {
        while (cursor_ < index) byte_cursor_ += static_cast<int>(base::utf8_length(text_[cursor_++]));
        return byte_cursor_;
    }

    std::u32string_view text_;
    std::vector<WrapRow> rows_;
    int start_ = 0;
    int byte_start_ = 0;
    int cursor_ = 0;
    int byte_cursor_ = 0;
};

// Width of the characters [from, to); a line break takes no room.
float width_between(std::u32string_view text, int from, int to, const CharAdvance& advance) {
    float sum = 0.0f;
    for (int i = from; i < to; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (c != U'\n' && c != U'\r') sum += advance(c);
    }
    return sum;
}

}  // namespace

std::vector<WrapRow> wrap_rows(std::u32string_view text, float width, const CharAdvance& advance) {
    RowBuilder rows(text);
    const int size = static_cast<int>(text.size());
    float x = 0.0f;            // width of the current row so far
    int break_at = -1;         // where the row may wrap: after its last space
    float after_break = 0.0f;  // width of the characters after `break_at`
    for (int i = 0; i < size; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (c == U'\n') {
            rows.close(i + 1);
            x = 0.0f;
            break_at = -1;
            continue;
        }
        const float w = c == U'\r' ? 0.0f : advance(c);
        if (is_wrap_space(c)) {
            x += w;  // spaces hang past the row's end
            break_at = i + 1;
            after_break = 0.0f;
            continue;
        }
        if (x + w > width && i > rows.start()) {
            // After the row's last space when the rest fits the next row; else the word
            // alone is wider than a row and breaks before this character's cluster.
            const bool after_space = break_at > rows.start() && after_break + w <= width;
            const int at = cluster_start(text, after_space ? break_at : i);
            // A cluster that started the row stays whole on it, however wide.
            if (at > rows.start()) {
                rows.close(at);
                x = width_between(text, at, i, advance);
                break_at = -1;
            }
        }
        x += w;
        after_break += w;
    }
    rows.close(size);
    std::vector<WrapRow> result = rows.take();
    // Widths, measured once the rows are known; a line break takes no room.
    for (WrapRow& row : result) row.width = width_between(text, row.start, row.end, advance);
    return result;
}

int row_of(const std::vector<WrapRow>& rows, int index) {
    const auto after = std::ranges::upper_bound(rows, index, {}, &WrapRow::start);
    return std::max(static_cast<int>(after - rows.begin()) - 1, 0);
}

bool wraps_inside_word(std::u32string_view text, const std::vector<WrapRow>& rows, int row) {
    if (row < 0 || row + 1 >= static_cast<int>(rows.size())) return false;
    const WrapRow& r = rows[static_cast<std::size_t>(row)];
    if (r.end == r.start) return false;
    const char32_t last = text[static_cast<std::size_t>(r.end) - 1];
    return last != U'\n' && !is_wrap_space(last);
}

int row_last_position(std::u32string_view text, const std::vector<WrapRow>& rows, int row) {
    const WrapRow& r = rows[static_cast<std::size_t>(row)];
    if (row + 1 == static_cast<int>(rows.size()) || wraps_inside_word(text, rows, row)) return r.end;
    return std::max(previous_cluster_boundary(text, r.end), r.start);
}

}  // namespace app::ui
