/*
 * Builds and caches the script column's layout. It sorts the active chapter's beats by position
 * and groups them into rows, where a beat whose screen top comes within a merge gap of the current
 * row joins that row. layout_script_rows rebuilds only when the cache key changes.
 * script_column_extent reads the cached rows to size the column's content.
 */
#include "app/script_ui/script_rows.hpp"

#include <algorithm>
#include <bit>
#include <compare>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/script_ui/beat_slot.hpp"

namespace app::script_ui {

namespace {

constexpr float space_below_rows = 16.0f;
constexpr float column_height_slack = 476.0f;

bool same_key(const ScriptRowKey& a, const ScriptRowKey& b) {
    // Zoom is compared by its bits, so a NaN zoom still matches itself instead of forcing a
    // rebuild every frame, while 0.0 and −0.0 count as different.
    return a.story_generation == b.story_generation && a.chapter_id == b.chapter_id &&
           a.edit_generation == b.edit_generation && std::bit_cast<std::uint32_t>(a.zoom) == std::bit_cast<std::uint32_t>(b.zoom);
}

std::vector<ScriptEntry> sorted_entries(const model::Chapter& chapter) {
    std::vector<ScriptEntry> entries;
    entries.reserve(chapter.panels.size());
    for (std::size_t i = 0; i < chapter.panels.size(); ++i) {
        const model::Panel& beat = chapter.panels[i];
        entries.push_back({beat.id, i, beat.y, beat.height});
    }
    std::ranges::stable_sort(entries, [](const ScriptEntry& a, const ScriptEntry& b) {
        // strong_order gives a total order over floats. Ties in y fall back to id, so the result
        // does not depend on the order in which the chapter lists its beats.
        const auto order = std::strong_order(a.y, b.y);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return entries;
}

std::vector<ScriptRow> rows_of(const std::vector<ScriptEntry>& entries, float zoom) {
    std::vector<ScriptRow> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float top = entries[i].y * zoom;
        // Every row is at least min_row_height tall on screen, however short the beat.
        const float bottom = top + std::max(entries[i].height * zoom, min_row_height);
        // Example at zoom 1: a row ending at 400 takes a beat whose top is 405, since 405 < 412.
        // The row's bottom becomes the larger of the two bottoms.
        if (!rows.empty() && top < rows.back().bottom + row_merge_gap) {
            rows.back().last_beat = i;
            rows.back().bottom = std::max(rows.back().bottom, bottom);
        } else {
            rows.push_back({i, i, top, bottom});
        }
    }
    return rows;
}

}  // namespace

void layout_script_rows(AppState& state) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    ScriptRowCache& cache = state.script_row_cache;
    const ScriptRowKey key{state.story_generation, chapter ? chapter->id : 0, state.edit_generation,
                           state.canvas_view.zoom};
    if (cache.key && same_key(*cache.key, key)) return;
    // A change of zoom or edit keeps the anchor; only a switch of story or chapter ends it.
    if (cache.key && (cache.key->story_generation != key.story_generation || cache.key->chapter_id != key.chapter_id)) {
        state.beat_anchor.reset();
    }
    cache.key = key;
    cache.beats = chapter ? sorted_entries(*chapter) : std::vector<ScriptEntry>{};
    cache.rows = rows_of(cache.beats, key.zoom);
}

float script_column_extent(const AppState& state) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return 0.0f;
    const float zoom = state.canvas_view.zoom;
    const auto slot = next_beat_slot(*chapter);
    // When there is a slot, the extent starts at the next beat's top; at the beat limit it starts
    // at the chapter's bottom.
    float extent = (slot ? slot->y : static_cast<float>(chapter->height)) * zoom;
    const auto& rows = state.script_row_cache.rows;
    if (!rows.empty()) extent = std::max(extent, rows.back().bottom + space_below_rows);
    // The extent is capped at the tallest chapter a slot allows, scaled by the current zoom, plus
    // a fixed slack.
    return std::min(extent, zoom * max_slot_chapter_height + column_height_slack);
}

}  // namespace app::script_ui
