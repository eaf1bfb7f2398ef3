#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/world.hpp"

namespace app {
struct AppState;
}

namespace app::timeline_ui {

// The drag-and-drop type of a timeline card; its payload is the chapter id
// (std::uint64_t). Only the timeline strip takes it.
inline constexpr const char* chronology_drag_type = "inkvale_chronology";

// A move asked for while the strip was drawn, carried out after it: the
// chapter, and the chapter it is to precede (none: the end).
struct ChronologyMove {
    std::uint64_t chapter_id = 0;
    std::optional<std::uint64_t> before;

    friend bool operator==(const ChronologyMove&, const ChronologyMove&) = default;
};

// Where a card dropped on the card at `index` goes: before that card, or,
// when the pointer is right of the card's middle, before the next card (the
// end after the last).
[[nodiscard]] std::optional<std::uint64_t> drop_before(std::span<const model::ChronologyEntry> entries,
                                                       std::size_t index, bool right_half);

// "Earlier" and "Later" on the card at `index`; none when it is first or last.
[[nodiscard]] std::optional<ChronologyMove> earlier_move(std::span<const model::ChronologyEntry> entries,
                                                         std::size_t index);
[[nodiscard]] std::optional<ChronologyMove> later_move(std::span<const model::ChronologyEntry> entries,
                                                       std::size_t index);

// Carries out the move on a copy of the story and keeps it, with one undo
// step, only when the order changed; a failure goes to the error window and
// leaves the story as it was.
void apply_chronology_move(AppState& state, const ChronologyMove& move);

// The display list in reading order, each chapter keeping its "when" and
// summary; stored with one undo step unless it is the order shown already.
void restore_reading_order(AppState& state);

}  // namespace app::timeline_ui
