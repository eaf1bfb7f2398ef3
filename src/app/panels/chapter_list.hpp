#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/context_ui/glass_menu.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// One chapter as the list shows it, copied from the story every frame.
struct ChapterRow {
    std::string name;
    std::uint64_t id = 0;
    std::size_t beats = 0;
};

[[nodiscard]] std::vector<ChapterRow> chapter_rows_of(const AppState& state);

// The hover text of a chapter row: "3 script beats" (also "1 script beats").
[[nodiscard]] std::string script_beats_text(std::size_t beats);

// Makes the chapter at `index` the active one, shown from its top.
void activate_chapter(AppState& state, std::size_t index);

// The Chapters tab: its header and, in the scroll area "chapters", the rows.
void chapters_tab(AppState& state, const context_ui::MenuPaint& paint);

// "+ Chapter" (disabled at the chapter limit) and the "Notes" menu button.
void chapters_tab_header(AppState& state, const context_ui::MenuPaint& paint);

// One selectable row per chapter, each with the chapter menu.
void chapter_rows(const std::vector<ChapterRow>& rows, AppState& state, const context_ui::MenuPaint& paint);

}  // namespace app::panels
