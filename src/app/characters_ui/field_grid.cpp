/*
 * Builds the two-column labelled form of the Appearance, Identity and Notes sections. The entry
 * builders return fixed arrays of labels, each with a pointer into a text of the edited character.
 * `labelled_field_grid` clamps the open index and then draws a fixed-width column of chips beside
 * the open field's editor, both as unpadded child windows as tall as the region. A chip click
 * changes `open`, and the editor writes through the entry's pointer. The pointers stay valid only
 * while the character passed to the builder lives.
 */
#include "app/characters_ui/field_grid.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>

#include "app/characters_ui/scrolled_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_labels.hpp"
#include "base/trim.hpp"

namespace app::characters_ui {

namespace {

constexpr float chip_column_width = 156.0f;
constexpr float column_gap = 16.0f;
// The editor leaves room for the 156-point chip column plus the 16-point gap, which is 172 points.
constexpr float editor_reserve = chip_column_width + column_gap;
constexpr float min_editor_width = 100.0f;
constexpr float chip_height = 34.0f;

// The child window gets zero padding; the caller still has to call EndChild whether or not this
// returns true.
bool begin_column(const char* id, float width, float height) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    const bool shown = ImGui::BeginChild(id, {width, height}, false, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    return shown;
}

void field_chips(motion::MotionContext& motion, std::uint64_t& open, std::span<const FieldEntry> entries) {
    const ui_memory::Key list = motion::row_list("chips");
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Each chip gets its index as its ID, so chips with the same text cannot collide.
        panels::push_record_id(index);
        // The chip of the open field shows as selected, and a click makes its index the open one.
        if (motion::selectable_row(motion, list, chip_text(entries[index]), index == open, chip_height).clicked) {
            open = index;
        }
        ImGui::PopID();
    }
}

void field_editor(std::string_view grid_id, std::uint64_t open, const FieldEntry& entry) {
    ui::label(entry.label, 14.0f, motion::look::text);
    // The editor gets the grid's id and the open index together with the field's text, which it
    // edits in place.
    scrolled_text_editor(grid_id, open, *entry.text, {});
}

// The chips and the editor side by side over the region's height.
void two_column_rows(motion::MotionContext& motion, std::string_view grid_id, std::uint64_t& open,
                     std::span<const FieldEntry> entries) {
    const ImVec2 room = ImGui::GetContentRegionAvail();
    const float height = std::max(room.y, 1.0f);
    // For example, room.x 500 gives 328 points, while room.x 200 would give 28 and is raised to
    // 100.
    const float editor_width = std::max(room.x - editor_reserve, min_editor_width);
    if (begin_column("field_chips", chip_column_width, height)) field_chips(motion, open, entries);
    // EndChild follows each BeginChild outside the `if`, as Dear ImGui requires.
    ImGui::EndChild();
    ImGui::SameLine(0.0f, column_gap);
    // `open` is already within range here, because `labelled_field_grid` clamped it before calling
    // this.
    if (begin_column("field_editor", editor_width, height)) field_editor(grid_id, open, entries[open]);
    ImGui::EndChild();
}

}  // namespace

std::array<FieldEntry, 6> appearance_fields(model::Asset& character) {
    model::CharacterProfile& p = character.character;
    // The sixth field is labelled "Signature details" but edits `distinguishing_features`.
    return {{{"Face", &p.face},
             {"Hair", &p.hair},
             {"Eyes", &p.eyes},
             {"Skin", &p.skin},
             {"Build", &p.build},
             {"Signature details", &p.distinguishing_features}}};
}

std::array<FieldEntry, 5> identity_fields(model::Asset& character) {
    model::CharacterProfile& p = character.character;
    return {{{"Role", &p.role},
             {"Age", &p.age},
             {"Personality", &p.personality},
             {"Backstory", &p.backstory},
             {"Relationships", &p.relationships}}};
}

std::array<FieldEntry, 4> notes_fields(model::Asset& character) {
    model::CharacterProfile& p = character.character;
    // Two of the Notes fields edit the asset's own `notes` and `prompt`, not the character
    // profile.
    return {{{"Keep consistent", &p.consistency},
             {"Avoid", &p.avoid},
             {"Continuity", &character.notes},
             {"Prompt instructions", &character.prompt}}};
}

std::string chip_text(const FieldEntry& entry) {
    // A blank field shows only its label; a field with text gets "  ·" added to the label.
    if (base::is_blank(*entry.text)) return std::string(entry.label);
    return fmt::format("{}  ·", entry.label);
}

void labelled_field_grid(motion::MotionContext& motion, std::string_view grid_id, std::uint64_t& open,
                         std::span<const FieldEntry> entries) {
    // An empty list returns first, which keeps `entries.size() - 1` below from wrapping around.
    if (entries.empty()) return;
    // An index past the end moves to the last field; for example, 7 with six entries becomes 5.
    open = std::min<std::uint64_t>(open, entries.size() - 1);
    // The ID is pushed as a begin-end range, so `grid_id` does not need a terminating zero.
    ImGui::PushID(grid_id.data(), grid_id.data() + grid_id.size());
    two_column_rows(motion, grid_id, open, entries);
    ImGui::PopID();
}

}  // namespace app::characters_ui
