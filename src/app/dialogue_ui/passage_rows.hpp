#pragma once

#include <cstddef>
#include <optional>

#include "app/dialogue_ui/dialogue_setup.hpp"

namespace app::dialogue_ui {

// The height of one passage row; rows follow each other at this plus the
// style's vertical item spacing.
inline constexpr float passage_row_height = 94.0f;

// The scrolled list of passages, laying out only the rows in view. A pending
// `focus` is taken: the list scrolls to that passage and its field takes the
// keyboard focus.
void passage_list(DialogueSetup& setup, bool& edited);

// The rows in view, each keyed by its index; `focus` names the row whose
// field takes the keyboard focus.
void passage_rows(DialogueSetup& setup, std::optional<std::size_t> focus, bool& edited);

// One row's tick, numbered from 01, and its text area.
void passage_row_body(dialogue::DialoguePassage& passage, std::size_t index, bool focus, bool& edited);

// The passage's words: three rows, at most one bubble's worth of characters.
void passage_text_field(dialogue::DialoguePassage& passage, bool focus, bool& edited);

}  // namespace app::dialogue_ui
