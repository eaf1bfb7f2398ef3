#pragma once

#include <string>

#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// The chapter whose width the phone preview uses: `preview_chapter` while
// the story has it, else the active chapter, else the first; none without
// chapters.
[[nodiscard]] const model::Chapter* preview_chapter_of(const AppState& state);

// "{name} · {width} px".
[[nodiscard]] std::string chapter_resolution_label(const model::Chapter& chapter);

// Every chapter as a selectable item, shortened to the popup's width with
// its whole text on hover; choosing another sets `preview_chapter`.
void preview_chapter_items(AppState& state, std::uint64_t current_id);

// The combo "bubble_preview_chapter": which chapter's resolution the phone
// preview shows. The active chapter stays as it is.
void preview_chapter_chooser(AppState& state);

}  // namespace app::bubble_presets_ui
