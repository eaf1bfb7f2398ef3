/*
 * Draws the characters gallery: a header with the count, the search field and an add button, then
 * a grid of cards filtered by the search text. character_gallery counts the characters and shows
 * an empty-state card when there are none. Otherwise it filters them with gallery_matches and
 * passes the ids to character_grid. character_grid splits the ids into rows sized by
 * gallery_columns and draws only the visible rows through ImGuiListClipper. Each card looks its id
 * up in the story again. A click selects the character, and the context menu is the sheet menu.
 */
#include "app/characters_ui/character_gallery.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"
#include "app/characters_ui/character_card.hpp"
#include "app/characters_ui/empty_state_card.hpp"
#include "app/characters_ui/selected_character.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/sheet_menu.hpp"
#include "app/library_search/library_search.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "base/trim.hpp"

namespace app::characters_ui {

namespace {

constexpr float grid_reserve = 12.0f;
constexpr float card_gap = 16.0f;
// A column is counted for each 236 points. One gap is added back in gallery_columns, since n cards
// need only n - 1 gaps.
constexpr float column_step = 236.0f;
constexpr float max_card_width = 280.0f;
// The clipper treats every row as 308 points tall. That holds because cards are a fixed 292 points
// and the vertical item spacing is card_gap.
constexpr float row_pitch = character_card_height + card_gap;
constexpr float max_search_width = 240.0f;
constexpr float search_height = 32.0f;
constexpr float after_header = 16.0f;
constexpr float before_no_matches = 24.0f;
constexpr float min_scrolled = 64.0f;

bool is_character(const model::Asset& asset) { return asset.kind == model::AssetKind::Character; }

// The button's width is its text width in the button style plus padding on both sides. It is
// measured before the button exists, so the search field can be placed to its left.
float primary_button_width(std::string_view text) {
    return motion::lay_out_text(text, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend, 0.0f)
               .size.x +
           2.0f * motion::look::button_padding_x;
}

void character_grid(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                    const std::vector<std::uint64_t>& matches, std::string_view query) {
    const GalleryColumns layout = gallery_columns(ImGui::GetContentRegionAvail().x);
    // Ceiling division: 7 matches in 3 columns make 3 rows.
    const std::size_t rows = (matches.size() + layout.columns - 1) / layout.columns;
    // The IDs under the grid change whenever story_generation or the query changes, so ImGui state
    // keyed by them starts over.
    panels::push_record_id(state.story_generation);
    ImGui::PushID(query.data(), query.data() + query.size());
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // The zero padding only needs to hold while the child is created, so it is popped right after
    // BeginChild.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    // The grid takes the remaining height, but never less than 64 points.
    ImGui::BeginChild("character_grid", {room.x, std::max(room.y, min_scrolled)}, false,
                      ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    // The item spacing sets both the horizontal gap between SameLine cards and the gap between
    // rows.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {card_gap, card_gap});
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(rows), row_pitch);
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const std::size_t first = static_cast<std::size_t>(row) * layout.columns;
            // The last row may be short. With 7 matches and 3 columns, row 2 starts at 6 and holds
            // 1 card.
            const std::size_t count = std::min(layout.columns, matches.size() - first);
            character_card_row(state, gui, paint, std::span(matches).subspan(first, count), layout.card_width);
        }
    }
    // The style var and the two IDs are popped in the reverse order they were pushed.
    ImGui::PopStyleVar();
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace

GalleryColumns gallery_columns(float available_width) {
    // For example, an available width of 1000 gives 988. (988 + 16) / 236 is 4.25, so 4 columns of
    // (988 - 48) / 4 = 235. A width of 200 gives 0 fitting columns, so 1 column 188 wide.
    const float width = std::max(available_width - grid_reserve, 1.0f);
    const float fitting = std::floor((width + card_gap) / column_step);
    const std::size_t columns = fitting >= 1.0f ? static_cast<std::size_t>(fitting) : 1;
    const float card_width =
        std::min((width - static_cast<float>(columns - 1) * card_gap) / static_cast<float>(columns), max_card_width);
    return {columns, card_width};
}

std::vector<std::uint64_t> gallery_matches(std::span<const model::Asset> assets, std::string_view search_text) {
    // The search text is trimmed and lowercased once. An empty result matches every character.
    const std::string query = library_search::lowercase(base::trim(search_text));
    std::vector<std::uint64_t> ids;
    for (const model::Asset& asset : assets) {
        if (!is_character(asset)) continue;
        const model::CharacterProfile& profile = asset.character;
        if (query.empty() || library_search::contains_lowercased(asset.name, query) ||
            library_search::contains_lowercased(profile.role, query) ||
            library_search::contains_lowercased(profile.tagline, query)) {
            ids.push_back(asset.id);
        }
    }
    return ids;
}

void characters_header(AppState& state, motion::MotionContext& motion, std::size_t count) {
    const float top = ImGui::GetCursorPosY();
    const float row_height = search_height;
    // The heading is taken as 22/14 of the text line height and centred in the 32-point row. The
    // gap is floored at 0 when the heading is taller.
    const float heading_height = ImGui::GetTextLineHeight() * 22.0f / 14.0f;
    ImGui::SetCursorPosY(top + std::max(row_height - heading_height, 0.0f) * 0.5f);
    ui::heading("Characters");
    ImGui::SameLine();
    ImGui::SetCursorPosY(top + (row_height - ImGui::GetTextLineHeight()) * 0.5f);
    ui::label(fmt::format("{}", count), 14.0f, motion::look::muted_text);
    ImGui::SameLine();
    // The search field and the button start at the row's top, not at the centred text's height.
    ImGui::SetCursorPosY(top);
    character_sheet_header(state, motion);
}

void character_sheet_header(AppState& state, motion::MotionContext& motion) {
    const float button_width = primary_button_width("+ Character");
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float right = ImGui::GetWindowContentRegionMax().x;
    const float search_width = std::min(ImGui::GetContentRegionAvail().x, max_search_width);
    // The search field is placed so that the field, the spacing and the button end at the right
    // content edge.
    const float search_left = right - button_width - spacing - search_width;
    // Taking the max with the cursor keeps the field from moving left over the count already
    // drawn.
    ImGui::SetCursorPosX(std::max(search_left, ImGui::GetCursorPosX()));
    // Vertical frame padding that makes the field 32 points tall. A 14-point font gives 9.
    const float padding = std::max((search_height - ImGui::GetFontSize()) * 0.5f, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, padding});
    ui::text_field("character_search", state.search_text, {.hint = "Search characters", .width = search_width});
    ImGui::PopStyleVar();
    ImGui::SameLine();
    const float button_top = ImGui::GetCursorPosY();
    motion::MotionButton add = motion::motion_button("+ Character");
    add.fill = motion::look::accent;
    add.label.color = motion::look::text_on_accent;
    add.min_size = {0.0f, search_height};
    // The cursor is set back to the row's top so the 32-point button lines up with the 32-point
    // field.
    ImGui::SetCursorPosY(button_top);
    if (motion::show(add, motion).clicked) panels::open_new_character_dialog(state);
}

void character_card_row(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                        std::span<const std::uint64_t> ids, float card_width) {
    bool first = true;
    for (const std::uint64_t id : ids) {
        // Ids that no longer name an asset are skipped, and no gap is left for them.
        const auto found = std::ranges::find(state.story.assets, id, &model::Asset::id);
        if (found == state.story.assets.end()) continue;
        // SameLine goes only between cards, so each row starts at the left edge.
        if (!first) ImGui::SameLine();
        first = false;
        character_list_card(state, gui, paint, *found, card_width);
    }
}

void character_list_card(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         const model::Asset& character, float card_width) {
    const CharacterCardInfo info = character_card_info(state.story, character);
    // The pushed record ID makes each card's fixed ID distinct. It stays pushed through the
    // context menu.
    panels::push_record_id(info.id);
    const motion::Response card = character_card(state, gui, paint.motion, info, card_width);
    // The context menu hangs off this card's response and shows the sheet menu for this character.
    context_ui::context_menu(state, paint, card, [&] { context_ui::sheet_menu(state, paint, info.id); });
    ImGui::PopID();
    // Selection happens after the ID is popped, using the id copied into info.
    if (card.clicked) select_character(state, info.id);
}

void character_gallery(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    // This count covers every character regardless of the search, so the header total stays the
    // same while filtering.
    const std::size_t count =
        static_cast<std::size_t>(std::ranges::count_if(state.story.assets, is_character));
    if (count == 0) {
        if (empty_state_card(paint.motion, EmptyStateForm::Characters).clicked) {
            panels::open_new_character_dialog(state);
        }
        return;
    }
    characters_header(state, paint.motion, count);
    ui::space(after_header);
    const std::vector<std::uint64_t> matches = gallery_matches(state.story.assets, state.search_text);
    if (matches.empty()) {
        ui::space(before_no_matches);
        ui::label("No matches", 14.0f, motion::look::muted_text);
        return;
    }
    // The query is normalised the same way as in gallery_matches, so the grid's ID follows the
    // effective search.
    const std::string query = library_search::lowercase(base::trim(state.search_text));
    character_grid(state, gui, paint, matches, query);
}

}  // namespace app::characters_ui
