/*
 * Draws the Characters tab while a character is selected: a back button that clears the selection,
 * an add button gated by the asset limit, the search field, and one page of matching characters.
 * The number of rows per page comes from the height left in the window. The current page is kept
 * in the motion memory under a key built from the story generation and the lowercased search, so
 * each search text has its own page. Every frame the stored page is clamped to the last page, the
 * page is drawn, and the page is stored again.
 */
#include "app/panels/character_list.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_state.hpp"
#include "app/characters_ui/character_grid_row.hpp"
#include "app/characters_ui/image_pager.hpp"
#include "app/characters_ui/selected_character.hpp"
#include "app/library_search/library_search.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/panels/top_bar_menus.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"

namespace app::panels {

namespace {

// The height taken off before rows are counted; row_pitch is the height of one character row.
constexpr float list_reserve = 40.0f;
constexpr float row_pitch = 42.0f;
constexpr float pager_reserve = 38.0f;

ui_memory::Key page_key(const AppState& state, std::string_view lowercased_search) {
    return ui_memory::child(ui_memory::key("library_character_page", state.story_generation), lowercased_search);
}

}  // namespace

// Example: height 250 gives floor((250 - 40) / 42) = 5 rows. Height 60 gives floor(0.47) = 0, and
// a negative height gives a negative count; both are raised to 1, which also keeps
// character_page_count from dividing by zero.
std::size_t character_rows_per_page(float height) {
    const float rows = std::floor((height - list_reserve) / row_pitch);
    return rows >= 1.0f ? static_cast<std::size_t>(rows) : 1;
}

// Ceiling division: 11 matches at 5 rows gives (11 + 4) / 5 = 3 pages. Zero matches gives 0 pages;
// characters_tab returns before that can happen.
std::size_t character_page_count(std::size_t matches, std::size_t rows_per_page) {
    return (matches + rows_per_page - 1) / rows_per_page;
}

void characters_tab(AppState& state, motion::MotionContext& motion) {
    // Nothing is drawn unless a character is selected.
    if (!characters_ui::selected_character(state)) return;
    if (motion::show(motion::motion_button("‹ All characters"), motion).clicked) {
        // Clearing the selection leaves the rest of the tab undrawn this frame.
        state.selected_asset.reset();
        return;
    }
    ui::space(8.0f);
    const bool room = can_add_asset(state.story);
    motion::MotionButton add = motion::motion_button("+ Character");
    add.fill = motion::look::accent;
    add.label.color = motion::look::text_on_accent;
    if (motion::add_enabled_button(motion, room, add).clicked) {
        open_new_character_dialog(state);
    }
    limit_hover_text(room, asset_limit_text);
    ui::text_field("library_search", state.search_text, {.hint = "Search"});

    // Lowercased once and used both for matching and for the page key.
    const std::string search = library_search::lowercase(state.search_text);
    std::vector<library_search::CharacterEntry> matches;
    for (library_search::CharacterEntry entry : library_search::matching_characters(state.story.assets, search)) {
        matches.push_back(std::move(entry));
    }
    if (matches.empty()) {
        ui::label(state.search_text.empty() ? "No characters" : "No results",
                  motion::text_points(motion::TextStyle::Body), motion::look::muted_text);
        return;
    }

    const ImVec2 room_left = ImGui::GetContentRegionAvail();
    const std::size_t rows = character_rows_per_page(room_left.y);
    const std::size_t pages = character_page_count(matches.size(), rows);
    const ui_memory::Key key = page_key(state, search);
    const std::size_t* stored = ui_memory::find<std::size_t>(motion.memory, key);
    // matches is not empty here, so pages is at least 1 and pages - 1 cannot wrap. A stored page
    // past the end is clamped: for example, 4 after the list shrank to 3 pages becomes 2.
    std::size_t page = std::min(stored ? *stored : 0, pages - 1);

    // The pager's height is reserved only when there are two or more pages; the max keeps the
    // child's height from going negative.
    const float height = pages >= 2 ? std::max(room_left.y - pager_reserve, 0.0f) : room_left.y;
    ImGui::BeginChild("character_page", {room_left.x, height}, false);
    characters_ui::character_grid_row(matches, page, rows, state, motion);
    ImGui::EndChild();
    if (pages > 1) characters_ui::image_pager(page, pages, motion);
    // Stored even when there is only one page, so a clamped value replaces a stale one.
    ui_memory::store(motion.memory, key, page);
}

}  // namespace app::panels
