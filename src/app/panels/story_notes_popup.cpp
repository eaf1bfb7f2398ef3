/*
 * Edits the story's synopsis in a fixed-width scroll area. The popup edits a copy of the synopsis
 * and writes it back only when it differs, so the undo step is recorded before the story changes
 * and frames without edits record nothing.
 */
#include "app/panels/story_notes_popup.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/ui/text_field.hpp"
#include "model/validate_story.hpp"

namespace app::panels {

namespace {

constexpr float popup_width = 300.0f;
constexpr float max_scroll_height = 220.0f;
constexpr float min_scroll_side = 64.0f;
constexpr int notes_rows = 8;

}  // namespace

bool story_notes_field(std::string& notes) {
    return ui::text_field("story_notes", notes,
                          {.hint = "Story notes",
                           .rows = notes_rows,
                           .multiline = true,
                           .max_bytes = model::max_text_bytes});
}

void story_notes_popup(AppState& state) {
    std::string notes = state.story.synopsis;
    // The scroll area is as tall as the field, within its limits.
    const float height = std::clamp(ui::field_rows_height(notes_rows), min_scroll_side, max_scroll_height);
    ImGui::BeginChild("story_notes_scroll", {popup_width, height}, false);
    story_notes_field(notes);
    ImGui::EndChild();
    if (notes != state.story.synopsis) {
        history::record_undo_step(state);
        state.story.synopsis = std::move(notes);
        state.dirty = true;
        ++state.edit_generation;
    }
}

}  // namespace app::panels
