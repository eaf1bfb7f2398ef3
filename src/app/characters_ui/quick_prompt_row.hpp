#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/characters_ui/character_sheet_state.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "characters/character_prompt.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

inline constexpr std::size_t max_character_name_chars = 1024;

[[nodiscard]] std::string_view prompt_kind_label(characters::CharacterPromptKind kind);

// The kind combo's list; true when a kind was chosen.
bool quick_prompt_kind_combo(characters::CharacterPromptKind& kind);

// The sheet's first row: the name, the prompt kind (choosing Scene opens the
// Prompt tab), "Angle" (the camera dialog), "Copy prompt" (sets
// `copy_prompt`) and the "•••" menu (undo, redo, story style).
void quick_prompt_row(const context_ui::MenuPaint& paint, std::string& name, AppState& state,
                      CharacterSection& section, std::uint64_t character_id, bool& copy_prompt, int& history_step);

}  // namespace app::characters_ui
