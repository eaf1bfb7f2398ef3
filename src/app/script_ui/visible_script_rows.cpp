/*
 * Yields, one call at a time, the rows whose cards meet the column, taking each row off the
 * cursor's front as it is read, and returns nullopt once no rows are left. A card is as tall as
 * its row, capped by a limit for one-beat or shared rows and by the column's height.
 */
#include "app/script_ui/visible_script_rows.hpp"

#include <algorithm>

namespace app::script_ui {

namespace {

constexpr float single_beat_card_height = 460.0f;
constexpr float shared_row_card_height = 320.0f;

std::size_t shown_beat(const ScriptRowCursor& cursor, const ScriptRow& row) {
    const auto beats = cursor.beats.subspan(row.first_beat, row.last_beat - row.first_beat + 1);
    if (cursor.anchor) {
        const auto anchored = std::ranges::find(beats, *cursor.anchor, &ScriptEntry::id);
        if (anchored != beats.end()) return row.first_beat + static_cast<std::size_t>(anchored - beats.begin());
    }
    const auto after = std::ranges::upper_bound(beats, cursor.reading_line, {}, &ScriptEntry::y);
    if (after == beats.begin()) return row.first_beat;
    return row.first_beat + static_cast<std::size_t>(after - beats.begin()) - 1;
}

}  // namespace

std::optional<ScriptCard> next_visible_script_row(ScriptRowCursor& cursor) {
    const ScreenRect& page = cursor.page;
    const ScreenRect& column = cursor.column;
    const float x = page.max_x + card_offset;
    const float view_height = std::max(column.max_y - column.min_y, 1.0f);
    while (!cursor.rows.empty()) {
        const ScriptRow row = cursor.rows.front();
        cursor.rows = cursor.rows.subspan(1);
        const float limit = row.first_beat == row.last_beat ? single_beat_card_height : shared_row_card_height;
        const float height = std::min({row.bottom - row.top, limit, view_height});
        // The card starts at the row's top but not above the column top, and never runs past the
        // row's bottom: with page.min_y 100, a row from 0 to 1000, height 320 and column.min_y
        // 900, max gives 900 and min with 780 gives 780.
        const float top = std::min(std::max(page.min_y + row.top, column.min_y), page.min_y + row.bottom - height);
        const bool visible = x <= column.max_x && x + card_width >= column.min_x && top <= column.max_y &&
                             top + height >= column.min_y;
        if (!visible) continue;
        return ScriptCard{row, shown_beat(cursor, row), {x, top, x + card_width, top + height}};
    }
    return std::nullopt;
}

}  // namespace app::script_ui
