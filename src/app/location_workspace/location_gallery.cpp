/*
 * The Locations gallery: a header with a count, then a grid of cards, or an empty state with an
 * add button when there are no locations. Cards are built from the story each frame, and the
 * grid's columns and card width come from the available width. Only the rows ImGuiListClipper
 * marks as visible are laid out. Each card opens its location on click, accepts background drops,
 * and has a folder context menu.
 */
#include "app/location_workspace/location_gallery.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/location_folder_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/location_workspace/move_background_with_undo.hpp"
#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/panels/record_id.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/ui/text_labels.hpp"

namespace app::location_workspace {

namespace {

using appearance::Color;

// The width one column needs, card plus gap; gallery_columns divides by it.
constexpr float column_stride = 230.0f;
constexpr float card_gap = 14.0f;
constexpr float card_height = 234.0f;
// The card plus 14 points of space below it; location_card_row adds the difference after each row.
constexpr float row_height = 248.0f;
constexpr float card_radius = 12.0f;
constexpr Color card_fill{41, 43, 47, 255};
constexpr Color card_hover_fill{52, 55, 60, 255};
constexpr float cover_inset = 8.0f;
constexpr float cover_height = 174.0f;
constexpr float cover_icon_side = 48.0f;
constexpr float text_inset = 10.0f;
constexpr float name_points = 15.0f;
constexpr float count_points = 11.0f;
constexpr float header_gap = 16.0f;
const ImVec2 empty_box_max{240.0f, 150.0f};
constexpr float empty_icon_side = 72.0f;
constexpr float empty_icon_inset = 10.0f;
constexpr float empty_gap = 10.0f;
const ImVec2 empty_button_size{150.0f, 36.0f};

ImU32 imgui_color(Color color) { return appearance::to_imgui_color(color); }

void paint_card(AppState& state, platform::GuiContext& gui, const LocationCard& card, const ImRect& rect,
                bool hovered) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(rect.Min, rect.Max, imgui_color(hovered ? card_hover_fill : card_fill), card_radius);
    const ImRect cover(rect.Min.x + cover_inset, rect.Min.y + cover_inset, rect.Max.x - cover_inset,
                       rect.Min.y + cover_inset + cover_height);
    // A location with no images gets a centred Locations icon in place of a cover.
    if (card.has_cover) {
        previews::paint_asset_image(state, painter, gui, card.cover, cover.Min, cover.Max, true);
    } else {
        const ImVec2 centre = cover.GetCenter();
        const float half = cover_icon_side * 0.5f;
        icons::paint_icon(painter, ImRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half),
                          icons::Icon::Locations, motion::look::muted_text);
    }

    // Clips the name and count to the card, less its inset, so a long name cannot spill over the
    // card's edge.
    painter.PushClipRect({rect.Min.x + text_inset, rect.Min.y + text_inset},
                         {rect.Max.x - text_inset, rect.Max.y - text_inset}, true);
    const motion::LaidOutText name = motion::lay_out_text(card.name, name_points, motion::TextWrap::Extend, 0.0f);
    motion::paint_text(painter, {rect.Min.x + 14.0f, rect.Min.y + 198.0f - name.size.y * 0.5f}, name,
                       motion::look::text);
    const std::string count_text = fmt::format("{}", card.image_count);
    const motion::LaidOutText count = motion::lay_out_text(count_text, count_points, motion::TextWrap::Extend, 0.0f);
    motion::paint_text(painter, {rect.Max.x - 12.0f - count.size.x, rect.Max.y - 14.0f - count.size.y}, count,
                       motion::look::muted_text);
    painter.PopClipRect();
}

// A background dropped on the card moves into its location.
void accept_background_drop(AppState& state, std::uint64_t location_id) {
    if (!ImGui::BeginDragDropTarget()) return;
    // Only a payload exactly the size of one uint64 id is taken; any other size is ignored.
    if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(panels::asset_payload_type);
        payload != nullptr && payload->DataSize == static_cast<int>(sizeof(std::uint64_t))) {
        std::uint64_t background = 0;
        // Copied with memcpy because the payload bytes carry no alignment guarantee.
        std::memcpy(&background, payload->Data, sizeof background);
        if (const auto moved = move_background_with_undo(state, background, location_id); !moved) {
            state.error_message = moved.error().message();
        }
    }
    ImGui::EndDragDropTarget();
}

}  // namespace

std::vector<LocationCard> location_cards(const model::Story& story) {
    std::vector<LocationCard> cards;
    cards.reserve(story.locations.size());
    for (const model::BackgroundLocation& location : story.locations) {
        // With no images, `cover` is 0 and `has_cover` is false, so paint_card draws the icon.
        cards.push_back({.has_cover = !location.asset_ids.empty(),
                         .cover = location.asset_ids.empty() ? 0 : location.asset_ids.front(),
                         .name = location.name,
                         .location_id = location.id,
                         .image_count = location.asset_ids.size()});
    }
    return cards;
}

std::size_t gallery_columns(float available_width) {
    // floor((width + gap) / stride), at least 1; for example 700 gives 714 / 230 = 3.1, so 3
    // columns, and 100 gives 1.
    return static_cast<std::size_t>(std::max(std::floor((available_width + card_gap) / column_stride), 1.0f));
}

float gallery_card_width(float available_width, std::size_t columns) {
    // The gaps between columns are taken out first; 700 points and 3 columns give (700 - 28) / 3 =
    // 224 points per card. Columns must be at least 1.
    return (available_width - static_cast<float>(columns - 1) * card_gap) / static_cast<float>(columns);
}

void location_gallery(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    locations_header(state, paint.motion);
    ui::space(header_gap);
    if (state.story.locations.empty()) {
        empty_locations_state(state, paint.motion);
        return;
    }
    const std::vector<LocationCard> cards = location_cards(state.story);
    ImGui::BeginChild("locations_gallery", {0.0f, 0.0f}, false);
    // Kept at 1 or more, so the column count and card width stay positive even in a zero-width
    // child.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const std::size_t columns = gallery_columns(width);
    const float card_width = gallery_card_width(width, columns);
    // Rounds up, so a partial last row counts; 7 cards in 3 columns make 3 rows.
    const std::size_t rows = (cards.size() + columns - 1) / columns;
    ImGuiListClipper clipper;
    // Every row is assumed to be row_height plus item spacing tall, so the clipper can skip rows
    // that are not visible.
    clipper.Begin(static_cast<int>(rows), row_height + ImGui::GetStyle().ItemSpacing.y);
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const std::size_t first = static_cast<std::size_t>(row) * columns;
            // The last row may hold fewer cards than there are columns.
            const std::size_t last = std::min(first + columns, cards.size());
            location_card_row(state, gui, paint, std::span(cards).subspan(first, last - first), card_width);
        }
    }
    ImGui::EndChild();
}

void locations_header(AppState& state, motion::MotionContext& motion) {
    ui::heading("Locations");
    ImGui::SameLine();
    ui::label(fmt::format("{}", state.story.locations.size()), motion::text_points(motion::TextStyle::Body),
              motion::look::muted_text);
    // With no locations the empty state offers its own add button, so the header shows none.
    if (state.story.locations.empty()) return;
    // Right-aligns the button by its measured width.
    ImGui::SameLine(ImGui::GetContentRegionMax().x - context_ui::menu_button_size("+ Location").x);
    add_location_button(state, motion);
}

void add_location_button(AppState& state, motion::MotionContext& motion) {
    if (motion::primary_button(motion, "+ Location").clicked) open_location_name_dialog(state, std::nullopt);
}

void empty_locations_state(AppState& state, motion::MotionContext& motion) {
    const ImVec2 available = ImGui::GetContentRegionAvail();
    // The box is at most 240 by 150 points and is centred in the available area; for example, 800
    // by 600 places it 280 and 225 points from the cursor.
    const ImVec2 box{std::min(empty_box_max.x, available.x), std::min(empty_box_max.y, available.y)};
    const float content_height = empty_icon_side + ImGui::GetStyle().ItemSpacing.y + empty_gap + empty_button_size.y;
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const ImVec2 origin{cursor.x + (available.x - box.x) * 0.5f, cursor.y + (available.y - box.y) * 0.5f};
    // The content is centred in the box, but never starts above the box's top.
    const float top = origin.y + std::max((box.y - content_height) * 0.5f, 0.0f);

    ImGui::SetCursorScreenPos({origin.x + (box.x - empty_icon_side) * 0.5f, top});
    const ImVec2 icon_min = ImGui::GetCursorScreenPos();
    ImGui::Dummy({empty_icon_side, empty_icon_side});
    ImRect icon_area(icon_min.x, icon_min.y, icon_min.x + empty_icon_side, icon_min.y + empty_icon_side);
    // The icon is drawn 10 points inside its 72-point area on every side.
    icon_area.Expand(-empty_icon_inset);
    icons::paint_icon(*ImGui::GetWindowDrawList(), icon_area, icons::Icon::Locations, motion::look::muted_text);
    ui::space(empty_gap);
    ImGui::SetCursorScreenPos({origin.x + (box.x - empty_button_size.x) * 0.5f, ImGui::GetCursorScreenPos().y});
    motion::MotionButton button = motion::motion_button("+ Location");
    button.min_size = empty_button_size;
    if (motion::show(button, motion).clicked) open_location_name_dialog(state, std::nullopt);
}

void location_card_row(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                       std::span<const LocationCard> row, float card_width) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != 0) ImGui::SameLine(0.0f, card_gap);
        location_card(state, gui, paint, row[i], card_width);
    }
    // Adds row_height - card_height (14 points) below the row.
    ui::space(row_height - card_height);
}

void location_card(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   const LocationCard& card, float card_width) {
    panels::push_record_id(card.location_id);
    const motion::Response response = motion::sense_item(ImGui::GetID("card"), {card_width, card_height});
    // The drop target and painting are set up only for a visible card.
    if (response.visible) {
        accept_background_drop(state, card.location_id);
        paint_card(state, gui, card, response.rect, response.hovered);
    }
    if (response.clicked) {
        // Opening a location clears the selected asset.
        state.open_location = card.location_id;
        state.selected_asset.reset();
    }
    context_ui::context_menu(state, paint, response,
                             [&] { context_ui::location_folder_menu(state, paint.motion, card.location_id); });
    ImGui::PopID();
}

}  // namespace app::location_workspace
