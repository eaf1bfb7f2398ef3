/*
 * Draws one page of character rows in the "character_rows" row list. It highlights the selected
 * character and selects a clicked one through select_character, as the gallery does.
 */
#include "app/characters_ui/character_grid_row.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/characters_ui/selected_character.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/record_id.hpp"
#include "base/trim.hpp"

namespace app::characters_ui {

namespace {

constexpr float row_height = 34.0f;

}  // namespace

void character_grid_row(std::span<const library_search::CharacterEntry> entries, std::size_t page,
                        std::size_t rows_per_page, AppState& state, motion::MotionContext& motion) {
    // Both ends are clamped to the size. With 25 entries and 10 per page, page 2 covers 20..25,
    // and page 5 gives an empty span.
    const std::size_t first = std::min(page * rows_per_page, entries.size());
    const std::size_t last = std::min(first + rows_per_page, entries.size());
    // Read once before the loop, so a click this frame moves the highlight from the next frame on.
    const std::optional<std::uint64_t> selected = selected_character(state);
    const ui_memory::Key list = motion::row_list("character_rows");
    for (const library_search::CharacterEntry& entry : entries.subspan(first, last - first)) {
        // Rows are told apart by a pushed record ID, popped after each row.
        panels::push_record_id(entry.id);
        const std::string_view name = base::is_blank(entry.name) ? std::string_view("Unnamed") : entry.name;
        if (motion::selectable_row(motion, list, name, selected == entry.id, row_height).clicked) {
            select_character(state, entry.id);
        }
        ImGui::PopID();
    }
}

}  // namespace app::characters_ui
