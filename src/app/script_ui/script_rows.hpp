#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {
struct AppState;
}

namespace app::script_ui {

// One beat as the script column sees it.
struct ScriptEntry {
    std::uint64_t id = 0;
    std::size_t index = 0;  // its place in the chapter's beat list when the entry was made
    float y = 0.0f;         // chapter pixels
    float height = 0.0f;
};

// One row of the script column: beats that sit close together share a row.
struct ScriptRow {
    std::size_t first_beat = 0;  // indices into the sorted entries
    std::size_t last_beat = 0;
    float top = 0.0f;  // screen units from the page top
    float bottom = 0.0f;
};

struct ScriptRowKey {
    std::uint64_t story_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t edit_generation = 0;
    float zoom = 0.0f;
};

struct ScriptRowCache {
    std::optional<ScriptRowKey> key;
    std::vector<ScriptEntry> beats;  // sorted by y, then id
    std::vector<ScriptRow> rows;
};

// A row is at least this tall on screen; a beat whose top lies less than the
// merge gap below a row's bottom joins it.
inline constexpr float min_row_height = 260.0f;
inline constexpr float row_merge_gap = 12.0f;

// Brings the row cache up to date with the active chapter at the view's zoom;
// rebuilds only when the story, the chapter, the edit or the zoom changed.
// Another story or chapter also ends the shown-beat anchor.
void layout_script_rows(AppState& state);

// The height of the column's content below the page top, in screen units:
// down to the next beat's place, or the last row, whichever is lower.
[[nodiscard]] float script_column_extent(const AppState& state);

}  // namespace app::script_ui
