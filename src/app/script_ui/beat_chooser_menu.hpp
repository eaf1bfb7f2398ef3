#pragma once

#include <cstddef>
#include <string>

#include "app/script_ui/beat_card_context.hpp"
#include "app/script_ui/script_rows.hpp"
#include "model/story.hpp"

namespace app::script_ui {

// The chooser's menu: one row per beat of the card's row, laying out only the
// rows in view; a click pins that beat.
void beat_chooser_menu(BeatCardContext& card);

// The row of entry `entry` (an index into the sorted entries), shown
// selected for the beat on the card.
void beat_chooser_row(BeatCardContext& card, std::size_t entry);

// "05  The letter" with the beat's number and trimmed title, or "Beat 05"
// when the title is blank or the chapter no longer holds the beat where the
// entry says.
[[nodiscard]] std::string beat_chooser_label(const model::Chapter& chapter, const ScriptEntry& entry,
                                             std::size_t number);

}  // namespace app::script_ui
