/*
 * Draws the popup list of beats for one card's row. beat_chooser_menu sizes a child area to the
 * row's beat count, capped at a maximum height, and uses an ImGui list clipper so only the rows in
 * view are laid out. Each visible row goes through beat_chooser_row, which reads its sorted entry
 * from the app state's row cache and builds its text with beat_chooser_label. A click on a row
 * records that entry as the card's pin request and closes the popup.
 */
#include "app/script_ui/beat_chooser_menu.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "base/trim.hpp"

namespace app::script_ui {

namespace {

constexpr float menu_width = 220.0f;
constexpr float max_menu_height = 280.0f;
constexpr float chooser_row_height = 28.0f;
constexpr float row_points = 13.0f;
constexpr float label_inset = 8.0f;

// This is a row's full vertical step, the row plus the style's item spacing, so the clipper's step
// and the child's height match how the Selectables are actually stacked.
float row_pitch() { return chooser_row_height + ImGui::GetStyle().ItemSpacing.y; }

}  // namespace

std::string beat_chooser_label(const model::Chapter& chapter, const ScriptEntry& entry, std::size_t number) {
    // The stored index is used only when the beat at that index still has the entry's id;
    // otherwise the numbered fallback is used. Example: number 5 with title " The letter " gives
    // "05  The letter".
    if (entry.index < chapter.panels.size() && chapter.panels[entry.index].id == entry.id) {
        const std::string_view title = base::trim(chapter.panels[entry.index].title);
        if (!title.empty()) return fmt::format("{:02}  {}", number, title);
    }
    return fmt::format("Beat {:02}", number);
}

void beat_chooser_row(BeatCardContext& card, std::size_t entry) {
    AppState& state = card.state;
    const std::vector<ScriptEntry>& entries = state.script_row_cache.beats;
    const model::Chapter* chapter = canvas::active_chapter(state);
    // An entry past the end of the cache, or no active chapter, leaves this row blank.
    if (entry >= entries.size() || chapter == nullptr) return;
    const std::string label = beat_chooser_label(*chapter, entries[entry], entry + 1);

    // Each row gets its own ID scope, so the shared "##beat" id stays distinct per row.
    ImGui::PushID(static_cast<int>(entry));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = std::min(menu_width, ImGui::GetContentRegionAvail().x);
    // The selectable has no text of its own and only provides the clickable, highlighted area; it
    // shows as selected when it is the beat the card currently shows.
    if (ImGui::Selectable("##beat", entry == card.card.shown, ImGuiSelectableFlags_None, {width, chooser_row_height})) {
        card.pin_request = entry;
        ImGui::CloseCurrentPopup();
    }
    // The label is cut off rather than wrapped so it fits inside the inset on both sides. It is
    // then painted at the screen position saved before the selectable, centred vertically in the
    // row.
    const motion::LaidOutText shown =
        motion::lay_out_text(label, row_points, motion::TextWrap::Truncate, width - 2.0f * label_inset);
    motion::paint_text(*ImGui::GetWindowDrawList(),
                       {at.x + label_inset, at.y + (chooser_row_height - shown.size.y) * 0.5f}, shown,
                       motion::look::text);
    ImGui::PopID();
}

void beat_chooser_menu(BeatCardContext& card) {
    const ScriptRow& row = card.card.row;
    // first_beat and last_beat are both inclusive, so a row holding a single beat gives a count of
    // 1. Example: beats 3 to 6 give 4 rows; with a pitch of 32 the height is 128, under the 280
    // cap.
    const std::size_t count = row.last_beat - row.first_beat + 1;
    const float pitch = row_pitch();
    const float height = std::min(pitch * static_cast<float>(count), max_menu_height);
    ImGui::BeginChild("beat_choices", {menu_width, height}, false, ImGuiWindowFlags_NoBackground);
    ImGuiListClipper clipper;
    // The clipper gives indices counted from zero within this row; adding first_beat turns them
    // back into entry indices.
    clipper.Begin(static_cast<int>(count), pitch);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            beat_chooser_row(card, row.first_beat + static_cast<std::size_t>(i));
        }
    }
    ImGui::EndChild();
}

}  // namespace app::script_ui
