/*
 * Draws one page of character rows and selects by writing AppState directly. A click on a
 * different character clears character_scene before selected_asset changes. A click always resets
 * selected_layer.
 */
#include "app/characters_ui/character_list_page.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/panels/record_id.hpp"
#include "app/motion/selectable_row.hpp"
#include "base/trim.hpp"

namespace app::characters_ui {

namespace {

constexpr float row_height = 34.0f;

}  // namespace

void character_list_page(std::span<const library_search::CharacterEntry> entries, std::size_t page,
                         std::size_t rows_per_page, AppState& state, motion::MotionContext& motion) {
    // Both ends are clamped to the size, so a page past the end gives an empty span and is never
    // out of range.
    const std::size_t first = std::min(page * rows_per_page, entries.size());
    const std::size_t last = std::min(first + rows_per_page, entries.size());
    for (const library_search::CharacterEntry& entry : entries.subspan(first, last - first)) {
        panels::push_record_id(entry.id);
        const std::string_view name = base::is_blank(entry.name) ? std::string_view("Unnamed") : entry.name;
        if (motion::selectable_row(motion, name, state.selected_asset == entry.id, row_height).clicked) {
            // This runs before the assignment. Re-clicking the already selected character
            // therefore keeps its scene text.
            if (state.selected_asset != entry.id) state.character_scene.clear();
            state.selected_asset = entry.id;
            // The layer is reset on every click, even on the already selected character.
            state.selected_layer.reset();
        }
        ImGui::PopID();
    }
}

}  // namespace app::characters_ui
