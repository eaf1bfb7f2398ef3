#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "app/script_ui/script_rows.hpp"
#include "app/ui/screen_rect.hpp"

namespace app::script_ui {

// The card's place beside the page and its width.
inline constexpr float card_offset = 24.0f;
inline constexpr float card_width = 264.0f;

// What the walk over the rows needs; `rows` shrinks as rows are yielded.
struct ScriptRowCursor {
    std::span<const ScriptRow> rows;
    std::span<const ScriptEntry> beats;
    ScreenRect page;    // the page on screen
    ScreenRect column;  // the part of the canvas the column is drawn in
    std::optional<std::uint64_t> anchor;  // the beat shown in its row whatever the reading line says
    float reading_line = 0.0f;            // chapter y
};

// One row whose card is in view.
struct ScriptCard {
    ScriptRow row;
    std::size_t shown = 0;  // index of the beat on the card, into the sorted entries
    ScreenRect rect;
};

// The next row whose card meets the column, with its card rectangle (beside
// the page, following its row but kept in view while the row is) and the
// beat it shows: the anchored beat when in the row, else the last beat that
// starts above the reading line, else the row's first.
[[nodiscard]] std::optional<ScriptCard> next_visible_script_row(ScriptRowCursor& cursor);

}  // namespace app::script_ui
