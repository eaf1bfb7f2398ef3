#pragma once

#include <string>
#include <string_view>

#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// The hover texts of "add" controls disabled at the story's limits.
inline constexpr std::string_view chapter_limit_text = "This story has reached its chapter limit";
inline constexpr std::string_view asset_limit_text = "This story has reached its asset limit";

[[nodiscard]] bool can_add_chapter(const model::Story& story);
[[nodiscard]] bool can_add_asset(const model::Story& story);

// "Chapter " and the chapter count plus one, with at least two digits:
// "Chapter 04", "Chapter 10", "Chapter 100".
[[nodiscard]] std::string next_chapter_name(const model::Story& story);

// Open the "New chapter" dialog with the proposed name, and the "New
// character" dialog with an empty name.
void open_new_chapter_dialog(AppState& state);
void open_new_character_dialog(AppState& state);

}  // namespace app::panels
