#pragma once

#include <cstdint>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "model/world.hpp"

namespace app {
struct AppState;
}

namespace app::timeline_ui {

inline constexpr std::size_t max_when_chars = 1024;
inline constexpr std::size_t max_summary_chars = 20'000;

// The selected chapter's "when" and summary under its name and "Open chapter".
void chronology_editor(AppState& state, const context_ui::MenuPaint& paint, const model::ChronologyEntry& entry);

// The chapter's name (or "Chapter"), with "Open chapter" at the right.
void chronology_editor_title(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t chapter_id);
void open_chapter_button(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t chapter_id);

// Stores the chapter's new "when" and summary with one undo step, together
// with an entry for every other chapter, in the order shown.
void store_entry_edit(AppState& state, std::uint64_t chapter_id, std::string when, std::string summary);

}  // namespace app::timeline_ui
