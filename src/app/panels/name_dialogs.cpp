/*
 * Checks the story's chapter and asset limits, and opens the two naming dialogs by seeding the
 * shared dialog name before setting which dialog shows.
 */
#include "app/panels/name_dialogs.hpp"

#include <fmt/format.h>

#include "app/app_state.hpp"
#include "model/validate_story.hpp"

namespace app::panels {

bool can_add_chapter(const model::Story& story) { return story.chapters.size() < model::max_chapters; }

bool can_add_asset(const model::Story& story) { return story.assets.size() < model::max_assets; }

std::string next_chapter_name(const model::Story& story) {
    // With three chapters the count plus one is 4, padded to "Chapter 04".
    return fmt::format("Chapter {:02}", story.chapters.size() + 1);
}

void open_new_chapter_dialog(AppState& state) {
    state.dialog_name = next_chapter_name(state.story);
    state.dialog = DialogKind::NewChapter;
}

void open_new_character_dialog(AppState& state) {
    state.dialog_name.clear();
    state.dialog = DialogKind::NewCharacter;
}

}  // namespace app::panels
