/*
 * Draws the board of all a character's images as a grid of cards, each shaped by its asset's width
 * and height, inside a scroll child that fills the rest of the region. card_items turns image ids
 * into proportions, card_grid lays them out for the child's width, and each card that overlaps the
 * child's window is sensed, painted, outlined and given its context menu. A click writes the
 * card's index and image id into the sheet state and sets focused; nothing else is returned to the
 * caller.
 */
#include "app/characters_ui/reference_card_grid.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "app/app_state.hpp"
#include "app/characters_ui/card_grid.hpp"
#include "app/characters_ui/reference_context_menu.hpp"
#include "app/motion/look.hpp"
#include "app/panels/record_id.hpp"
#include "app/previews/paint_asset_image.hpp"

namespace app::characters_ui {

namespace {

// The current card gets a 2-point accent outline and a hovered card a 1-point muted one, both with
// the same 8-point corner radius.
constexpr float reference_card_grid_card_radius = 8.0f;
constexpr float current_outline = 2.0f;
constexpr float hover_outline = 1.0f;
// The board child is at least 64 points high even when less room is left, so a cramped layout
// still shows a scrollable row.
constexpr float reference_card_grid_min_area = 64.0f;

// Only proportions matter here: an id missing from the story's assets becomes a 1×1 card, and a
// zero width or height is raised to 1, so no card gets a zero side.
std::vector<CardGridItem> card_items(const AppState& state, const std::vector<std::uint64_t>& images) {
    std::vector<CardGridItem> items;
    items.reserve(images.size());
    for (const std::uint64_t id : images) {
        // A linear search per image, so the work grows with images times assets.
        const auto asset = std::ranges::find(state.story.assets, id, &model::Asset::id);
        if (asset == state.story.assets.end())
            items.push_back({1, 1});
        else
            items.push_back({std::max(asset->width, 1u), std::max(asset->height, 1u)});
    }
    return items;
}

}  // namespace

void reference_card_grid(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         const ReferenceBoardView& view, CharacterSheetState& sheet) {
    // Measured before BeginChild, so the child takes the parent's remaining width and height.
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // These two ID scopes, the board's name and the character's id, keep each character's board,
    // including its scroll position, apart; both are popped at the end, after EndChild.
    ImGui::PushID("reference_board");
    panels::push_record_id(view.character_id);
    // Zero padding applies only to BeginChild, so the cards start at the child's edge; it is
    // popped straight after.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::BeginChild("board", {room.x, std::max(room.y, reference_card_grid_min_area)}, false,
                      ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();

    // Card rects are relative to origin, the child's top-left content position.
    const std::vector<CardRect> rects = card_grid(card_items(state, view.images), ImGui::GetContentRegionAvail().x);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float bottom = 0.0f;
    // The lowest card edge is the content height reserved at the end; with cards ending at 120 and
    // 310, bottom is 310.
    for (const CardRect& rect : rects) bottom = std::max(bottom, rect.bottom);
    // The child's window rect in screen space; a card outside it is skipped whole, with no
    // sensing, painting or menu.
    const ImRect visible(ImGui::GetWindowPos(), {ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                                 ImGui::GetWindowPos().y + ImGui::GetWindowSize().y});
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    for (std::size_t index = 0; index < rects.size(); ++index) {
        const ImRect card({origin.x + rects[index].left, origin.y + rects[index].top},
                          {origin.x + rects[index].right, origin.y + rects[index].bottom});
        if (!card.Overlaps(visible)) continue;
        const std::uint64_t image = view.images[index];
        // The grid places cards freely, so the cursor is moved to each card's corner before its
        // item is sensed.
        ImGui::SetCursorScreenPos(card.Min);
        // The image id scopes the "card" ID so each card has its own; the scope is popped once
        // sensing is done.
        panels::push_record_id(image);
        const motion::Response response = motion::sense_item(ImGui::GetID("card"), card.GetSize());
        ImGui::PopID();
        previews::paint_asset_image(state, painter, gui, image, card.Min, card.Max, false);
        // The current card's outline takes precedence over the hover outline.
        if (index == view.current) {
            painter.AddRect(card.Min, card.Max, appearance::to_imgui_color(motion::look::accent),
                            reference_card_grid_card_radius, 0, current_outline);
        } else if (response.hovered) {
            painter.AddRect(card.Min, card.Max, appearance::to_imgui_color(motion::look::muted_text),
                            reference_card_grid_card_radius, 0, hover_outline);
        }
        // Both the index and the id are stored; current_image_index prefers the id while it is
        // still in the list and falls back to the index. Only a board click sets focused.
        if (response.clicked) {
            sheet.image_index = index;
            sheet.selected_image = image;
            sheet.focused = true;
        }
        // Called for every visible card; the shared context menu decides from the card's response
        // whether to open.
        reference_context_menu(state, paint, response, view.character_id, image);
    }
    // Cards skipped as not visible submit no items, so this dummy of the grid's full height is
    // what gives the child a scroll range covering every card.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy({1.0f, bottom});
    ImGui::EndChild();
    ImGui::PopID();
    // Closes the "reference_board" scope pushed before the child.
    ImGui::PopID();
}

}  // namespace app::characters_ui
