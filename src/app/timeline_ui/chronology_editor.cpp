/*
 * Draws the editor under the timeline strip for the selected chapter: a title row with the
 * chapter's name and an "Open chapter" button at the right, then a single-line "when" field and a
 * multiline summary field. The fields edit local copies of the entry's strings. Only when either
 * copy differs from the entry after drawing does store_entry_edit run. It rebuilds the display
 * list, puts the new text into that chapter's entry and replaces the story's timeline, with one
 * undo step.
 */
#include "app/timeline_ui/chronology_editor.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/history/history.hpp"
#include "app/motion/motion_button.hpp"
#include "app/timeline_ui/open_chapter.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "timeline/display_entries.hpp"
#include "timeline/validate_timeline.hpp"

namespace app::timeline_ui {

namespace {

constexpr float title_points = 20.0f;
constexpr float field_gap = 8.0f;
constexpr float when_width = 280.0f;
constexpr float min_summary_height = 60.0f;
constexpr float max_summary_height = 180.0f;
constexpr const char* open_label = "Open chapter";

}  // namespace

void open_chapter_button(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t chapter_id) {
    if (motion::show(motion::motion_button(open_label), paint.motion).clicked) open_chapter(state, chapter_id);
}

void chronology_editor_title(AppState& state, const context_ui::MenuPaint& paint, std::uint64_t chapter_id) {
    const auto chapter = std::ranges::find(state.story.chapters, chapter_id, &model::Chapter::id);
    // A chapter id that no chapter has still gets a title row, labelled "Chapter".
    ui::label(chapter != state.story.chapters.end() ? std::string_view(chapter->name) : "Chapter", title_points);
    // Starts the button at the right edge less its measured width, so its right edge meets the
    // content region's right edge.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - context_ui::menu_button_size(open_label).x);
    open_chapter_button(state, paint, chapter_id);
}

void chronology_editor(AppState& state, const context_ui::MenuPaint& paint, const model::ChronologyEntry& entry) {
    chronology_editor_title(state, paint, entry.chapter_id);
    std::string when = entry.when;
    std::string summary = entry.summary;
    // Fields of one chapter in one story: a field being typed in never
    // carries over to another card.
    const ui_memory::Key scope = ui_memory::key("chronology_editor", state.story_generation, entry.chapter_id);
    // The scope key becomes ImGui's ID prefix, so the same field names give different widget ids
    // for each chapter and each story generation.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(scope)));
    ui::space(field_gap);
    ui::text_field("chronology_when", when,
                   {.hint = "When · e.g. Before the fall", .width = when_width, .max_chars = max_when_chars,
                    .max_bytes = timeline::max_when_bytes});
    ui::space(field_gap);
    // The summary fills the remaining height, kept between 60 and 180 points: with 400 points left
    // it is 180 tall, and with 30 left it is 60.
    ui::text_field("chronology_summary", summary,
                   {.hint = "What happens in this chapter…",
                    .height = std::clamp(ImGui::GetContentRegionAvail().y, min_summary_height, max_summary_height),
                    .multiline = true,
                    .max_chars = max_summary_chars,
                    .max_bytes = timeline::max_summary_bytes});
    ImGui::PopID();
    // Comparing only after both fields are drawn means a frame with no typing stores nothing and
    // records no undo step.
    if (when != entry.when || summary != entry.summary) {
        store_entry_edit(state, entry.chapter_id, std::move(when), std::move(summary));
    }
}

void store_entry_edit(AppState& state, std::uint64_t chapter_id, std::string when, std::string summary) {
    // Edits the display list rather than story.timeline, so the stored timeline gets an entry for
    // every chapter shown, in display order, and not only the edited one.
    std::vector<model::ChronologyEntry> entries = timeline::display_entries(state.story);
    const auto entry = std::ranges::find(entries, chapter_id, &model::ChronologyEntry::chapter_id);
    // A chapter missing from the display list leaves the story untouched, with no undo step.
    if (entry == entries.end()) return;
    entry->when = std::move(when);
    entry->summary = std::move(summary);
    // The undo step is taken while the story still holds the old timeline.
    history::record_undo_step(state);
    state.story.timeline = std::move(entries);
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace app::timeline_ui
