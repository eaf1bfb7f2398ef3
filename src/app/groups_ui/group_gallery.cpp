/*
 * Draws the Groups library view: a heading with "+ Group", then either a centred empty state or a
 * search field above a grid of cards for the groups matching the search text. group_grid turns the
 * available width into columns, a card width and a row count. ImGuiListClipper passes only the
 * visible rows to group_card_row, which sets the cards side by side and pads the row. Each card is
 * one sensed item, painted only while visible, and a click stores its id in state.open_group.
 */
#include "app/groups_ui/group_gallery.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/groups_ui/new_group.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/library_search/library_search.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/paint_card_caption.hpp"

namespace app::groups_ui {

namespace {

constexpr float card_gap = 14.0f;
// One column is at least 224 points of card plus the 14-point gap.
constexpr float column_step = 238.0f;
constexpr float card_height = 208.0f;
// row_height is card_height plus the 14 points that group_card_row adds below each row.
constexpr float row_height = 222.0f;
constexpr float search_width = 240.0f;
constexpr float after_search = 14.0f;

constexpr appearance::Color card_fill{41, 43, 47, 255};
constexpr float card_radius = 10.0f;
constexpr float cover_inset = 8.0f;
constexpr float cover_bottom = 64.0f;
constexpr float cover_icon = 54.0f;
constexpr float text_inset = 10.0f;
constexpr float text_left = 14.0f;
constexpr float name_above_bottom = 45.0f;
constexpr float name_points = 18.0f;
constexpr float caption_above_bottom = 20.0f;
constexpr float caption_points = 12.0f;

// Only the height of empty_box is used, to centre the icon and button vertically.
const ImVec2 empty_box{220.0f, 140.0f};
constexpr float empty_icon_cell = 64.0f;
constexpr float empty_icon_inset = 8.0f;
const ImVec2 empty_button{145.0f, 36.0f};

const char* plural(std::size_t count) { return count == 1 ? "" : "s"; }

// The cover leaves 8 points at the sides and top and 64 at the bottom for the name and caption. It
// shows the group's first reference, or else the Groups icon in the group's colour at full alpha.
void paint_card(AppState& state, platform::GuiContext& gui, const model::WorldGroup& group, const ImRect& card) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(card.Min, card.Max, appearance::to_imgui_color(card_fill), card_radius);
    const ImRect cover({card.Min.x + cover_inset, card.Min.y + cover_inset},
                       {card.Max.x - cover_inset, card.Max.y - cover_bottom});
    if (!group.reference_ids.empty()) {
        previews::paint_asset_image(state, painter, gui, group.reference_ids.front(), cover.Min, cover.Max, true);
    } else {
        const ImVec2 centre = cover.GetCenter();
        const ImRect icon({centre.x - cover_icon * 0.5f, centre.y - cover_icon * 0.5f},
                          {centre.x + cover_icon * 0.5f, centre.y + cover_icon * 0.5f});
        icons::paint_icon(painter, icon, icons::Icon::Groups, {group.color.r, group.color.g, group.color.b, 255});
    }

    // The name and caption are clipped 10 points inside the card, so long text is cut before the
    // card's edge.
    ImRect texts = card;
    texts.Expand(-text_inset);
    painter.PushClipRect(texts.Min, texts.Max, true);
    widgets::paint_card_caption(painter, card.Min.x + text_left, card.Max.y - name_above_bottom, name_points,
                                group.name);
    const std::string caption = group_card_caption(group);
    const motion::LaidOutText laid = motion::lay_out_text(caption, caption_points, motion::TextWrap::Extend, 0.0f);
    // The caption's vertical centre sits 20 points above the card's bottom.
    motion::paint_text(painter, {card.Min.x + text_left, card.Max.y - caption_above_bottom - laid.size.y * 0.5f},
                       laid, motion::look::muted_text);
    painter.PopClipRect();
}

void group_cards(AppState& state, platform::GuiContext& gui, const std::vector<model::WorldGroup>& matches) {
    ImGui::BeginChild("group_cards", {0.0f, 0.0f}, false);
    const GroupGrid grid = group_grid(ImGui::GetContentRegionAvail().x, matches.size());
    ImGuiListClipper clipper;
    // The clipper counts rows, not cards. Each row is row_height plus the style's vertical item
    // spacing.
    clipper.Begin(static_cast<int>(grid.rows), row_height + ImGui::GetStyle().ItemSpacing.y);
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            // The last row takes what remains. For example, 10 matches in 4 columns give 3 rows,
            // and the last starts at index 8 with 2 cards.
            const std::size_t first = static_cast<std::size_t>(row) * grid.columns;
            const std::size_t count = std::min(grid.columns, matches.size() - first);
            group_card_row(state, gui, std::span(matches).subspan(first, count), grid.card_width);
        }
    }
    ImGui::EndChild();
}

}  // namespace

GroupGrid group_grid(float available_width, std::size_t cards) {
    // For example, 700 points gives floor(714 / 238) = 3 columns of (700 - 28) / 3 = 224. 500
    // points gives 2 columns of 243. 100 points gives 0, which becomes one column 100 wide. Rows
    // round up, and 0 cards give 0 rows.
    const float fitting = std::floor((available_width + card_gap) / column_step);
    const std::size_t columns = fitting >= 1.0f ? static_cast<std::size_t>(fitting) : 1;
    const float width = (available_width - card_gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    return {columns, width, (cards + columns - 1) / columns};
}

std::string group_card_caption(const model::WorldGroup& group) {
    const std::size_t characters = group.character_ids.size();
    const std::size_t locations = group.location_ids.size();
    return fmt::format("{} character{} · {} location{}", characters, plural(characters), locations, plural(locations));
}

void add_group_button(AppState& state, const context_ui::MenuPaint& paint) {
    if (motion::primary_button(paint.motion, "+ Group").clicked) new_group(state);
}

void groups_header(AppState& state, const context_ui::MenuPaint& paint) {
    ui::heading("Groups");
    if (state.story.groups.empty()) return;
    // Places the button so that its right edge meets the right edge of the content region.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - context_ui::menu_button_size("+ Group").x);
    add_group_button(state, paint);
}

void groups_empty_state(AppState& state, const context_ui::MenuPaint& paint) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    const float centre_x = origin.x + room.x * 0.5f;
    // When the area is shorter than empty_box, the content starts at the top instead of above it.
    const float top = origin.y + std::max((room.y - empty_box.y) * 0.5f, 0.0f);

    const ImRect cell({centre_x - empty_icon_cell * 0.5f, top}, {centre_x + empty_icon_cell * 0.5f, top + empty_icon_cell});
    ImGui::SetCursorScreenPos(cell.Min);
    // The Dummy reserves the icon's cell, so the cursor moves below it to where the button goes.
    ImGui::Dummy(cell.GetSize());
    ImRect icon = cell;
    icon.Expand(-empty_icon_inset);
    icons::paint_icon(*ImGui::GetWindowDrawList(), icon, icons::Icon::Groups, motion::look::muted_text);

    ImGui::SetCursorScreenPos({centre_x - empty_button.x * 0.5f, ImGui::GetCursorScreenPos().y});
    motion::MotionButton add = motion::motion_button("+ Group");
    add.min_size = empty_button;
    if (motion::show(add, paint.motion).clicked) new_group(state);
}

void group_card(AppState& state, platform::GuiContext& gui, const model::WorldGroup& group, float card_width) {
    // Seeding the id with the group's id keeps each card's identity stable when search filtering
    // changes its position.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(group.id)));
    const motion::Response response = motion::sense_item(ImGui::GetID("group_card"), {card_width, card_height});
    ImGui::PopID();
    if (response.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (response.visible) paint_card(state, gui, group, response.rect);
    // The group opens by id; the header's "‹ Groups" button clears open_group again.
    if (response.clicked) state.open_group = group.id;
}

void group_card_row(AppState& state, platform::GuiContext& gui, std::span<const model::WorldGroup> row,
                    float card_width) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != 0) ImGui::SameLine(0.0f, card_gap);
        group_card(state, gui, row[i], card_width);
    }
    ui::space(row_height - card_height);
}

void group_gallery(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    groups_header(state, paint);
    if (state.story.groups.empty()) {
        groups_empty_state(state, paint);
        return;
    }
    ui::text_field("group_search", state.search_text, {.hint = "Search groups", .width = search_width});
    ui::space(after_search);
    group_cards(state, gui, library_search::matching_groups(state.story.groups, state.search_text));
}

}  // namespace app::groups_ui
