/*
 * Shows a location's reference images. An action row comes first, then either a centred "+ Add
 * image" button when the location has no images or a grid laid out by characters_ui::card_grid
 * from each image's pixel size. Each card is a drag source carrying the asset id and opens the
 * image context menu. A click selects the image in the view state and app-wide and pins it as a
 * reference. Buttons only fill LocationRequests for the caller to carry out.
 */
#include "app/location_workspace/location_form.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "app/app_state.hpp"
#include "app/characters_ui/card_grid.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/library_image_menu.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/panels/record_id.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"

namespace app::location_workspace {

namespace {

const ImVec2 add_image_size{148.0f, 38.0f};
constexpr float selection_width = 2.0f;
constexpr float selection_radius = 8.0f;
const ImVec2 drag_picture_size{120.0f, 90.0f};

// False with no selection, or when the selected id is not among the location's asset ids.
bool holds_image(const model::BackgroundLocation& location, std::optional<std::uint64_t> asset_id) {
    return asset_id && std::ranges::find(location.asset_ids, *asset_id) != location.asset_ids.end();
}

// The grid's items: each image's pixel size, 1 x 1 for an id without an asset.
std::vector<characters_ui::CardGridItem> grid_items(const model::Story& story,
                                                    const std::vector<std::uint64_t>& asset_ids) {
    std::vector<characters_ui::CardGridItem> items;
    items.reserve(asset_ids.size());
    for (const std::uint64_t id : asset_ids) {
        const auto asset = std::ranges::find(story.assets, id, &model::Asset::id);
        // The placeholder keeps items in the same count and order as asset_ids, which image_grid
        // relies on when it indexes asset_ids by card number.
        if (asset == story.assets.end()) items.push_back({1, 1});
        else items.push_back({asset->width, asset->height});
    }
    return items;
}

void image_grid(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                const model::BackgroundLocation& location, LocationViewState& view) {
    panels::push_record_id(location.id);
    ImGui::BeginChild("location_references", {0.0f, 0.0f}, false);
    // At least 1, so the grid is never laid out against a zero or negative width, as in a
    // collapsed window.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const std::vector<characters_ui::CardRect> cards =
        characters_ui::card_grid(grid_items(state.story, location.asset_ids), width);
    // Card rectangles are relative, so they are offset from this screen position.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float bottom = 0.0f;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const characters_ui::CardRect& card = cards[i];
        // bottom also counts cards skipped as off-screen, so the Dummy below reserves the grid's
        // full height.
        bottom = std::max(bottom, card.bottom);
        const ImRect rect(origin.x + card.left, origin.y + card.top, origin.x + card.right, origin.y + card.bottom);
        // Off-screen cards are neither drawn nor sensed this frame.
        if (!ImGui::IsRectVisible(rect.Min, rect.Max)) continue;
        location_image_card(state, gui, paint, location.asset_ids[i], rect, view);
    }
    // The cards moved the cursor freely; resetting it and placing a Dummy of the grid's size gives
    // the child its true content height for scrolling.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy({width, bottom});
    ImGui::EndChild();
    ImGui::PopID();
}

// The picture under the pointer while a card is dragged.
void drag_picture(AppState& state, platform::GuiContext& gui, std::uint64_t asset_id) {
    // The Dummy reserves room inside the drag preview, and the image is painted into that same
    // rectangle.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(drag_picture_size);
    previews::paint_asset_image(state, *ImGui::GetWindowDrawList(), gui, asset_id, at,
                                {at.x + drag_picture_size.x, at.y + drag_picture_size.y}, true);
}

}  // namespace

void location_references(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         const model::BackgroundLocation& location, LocationViewState& view,
                         LocationRequests& requests) {
    // The action row comes first in both branches, so "+ Image" is always shown.
    location_image_actions(state, paint.motion, location, view, requests);
    if (location.asset_ids.empty()) {
        const ImVec2 available = ImGui::GetContentRegionAvail();
        const ImVec2 cursor = ImGui::GetCursorPos();
        // Centres the button in the remaining area, clamped at 0 so a small area puts it at the
        // top left rather than off it.
        ImGui::SetCursorPos({cursor.x + std::max((available.x - add_image_size.x) * 0.5f, 0.0f),
                             cursor.y + std::max((available.y - add_image_size.y) * 0.5f, 0.0f)});
        motion::MotionButton button = motion::motion_button("+ Add image");
        button.min_size = add_image_size;
        if (motion::show(button, paint.motion).clicked) requests.import_images = true;
        return;
    }
    image_grid(state, gui, paint, location, view);
}

void location_image_actions(AppState& state, motion::MotionContext& motion, const model::BackgroundLocation& location,
                            const LocationViewState& view, LocationRequests& requests) {
    if (motion::show(motion::motion_button("+ Image"), motion).clicked) requests.import_images = true;
    // Place and Pin appear only while the selection is one of this location's images.
    if (!holds_image(location, view.selected_image)) return;
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Place"), motion).clicked) requests.place = view.selected_image;
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Pin"), motion).clicked) {
        // holds_image above guarantees that selected_image has a value here.
        reference_ui::pin_reference(state, *view.selected_image, std::nullopt);
    }
}

void location_image_card(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         std::uint64_t asset_id, const ImRect& rect, LocationViewState& view) {
    panels::push_record_id(asset_id);
    ImGui::SetCursorScreenPos(rect.Min);
    // The whole card is sensed as one item the size of the rectangle, and its id is scoped by the
    // asset id pushed above.
    const motion::Response response = motion::sense_item(ImGui::GetID("image"), rect.GetSize());
    bool dragged = false;
    if (response.visible && ImGui::BeginDragDropSource()) {
        // The payload is the asset id's own bytes, sizeof asset_id of them, under the asset
        // payload type.
        ImGui::SetDragDropPayload(panels::asset_payload_type, &asset_id, sizeof asset_id);
        drag_picture(state, gui, asset_id);
        ImGui::EndDragDropSource();
        dragged = true;
    }
    // The hand cursor is skipped during a drag, so it does not replace the drag cursor.
    if (response.hovered && !dragged) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (response.visible) {
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        previews::paint_asset_image(state, painter, gui, asset_id, rect.Min, rect.Max, false);
        // The outline is drawn inside the rectangle, with 8 points of rounding and a 2 point
        // stroke, so it stays out of the gap between cards.
        if (view.selected_image == asset_id) {
            motion::stroke_inside(painter, rect, appearance::to_imgui_color(motion::look::accent), selection_radius,
                                  selection_width);
        }
    }
    if (response.clicked) {
        view.selected_image = asset_id;
        state.selected_asset = asset_id;
        // A click both selects and pins; the Pin button pins an image that is already selected.
        reference_ui::pin_reference(state, asset_id, std::nullopt);
    }
    context_ui::context_menu(state, paint, response,
                             [&] { context_ui::library_image_menu(state, paint, asset_id); });
    ImGui::PopID();
}

}  // namespace app::location_workspace
