/*
 * Builds the References tab of an opened group: a "+ Reference" menu that adds library images or
 * asks for a file import, and a card grid of the group's reference images that also takes library
 * assets dragged onto it. Menu clicks, drops and removals edit edit.working, the frame's working
 * copy. The import writes to the stored group instead and the working copy then takes the stored
 * reference list. Drops pass accepts_group_reference; the menu lists only assets in the image
 * store that the group lacks and is disabled once the group is full.
 */
#include "app/groups_ui/group_references.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "app/app_state.hpp"
#include "app/characters_ui/card_grid.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/groups_ui/add_group_reference.hpp"
#include "app/groups_ui/import_group_references.hpp"
#include "app/groups_ui/scroll_list.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/response.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::groups_ui {

namespace {

constexpr float candidates_max_height = 240.0f;
constexpr float candidates_menu_width = 220.0f;
// Gap between the menu button and the grid.
constexpr float after_menu = 12.0f;
// The drop area is at least this tall, so a group with no references still offers a target.
constexpr float min_grid_height = 180.0f;

// max_group_references caps reference_ids; at the cap the menu is disabled and drops are refused.
bool has_room(const model::WorldGroup& group) { return group.reference_ids.size() < max_group_references; }

bool holds(const model::WorldGroup& group, std::uint64_t asset_id) {
    return std::ranges::find(group.reference_ids, asset_id) != group.reference_ids.end();
}

// Hashes the eight bytes of number into seed, giving ids that differ per group and per asset
// without touching the id stack.
ImGuiID id_with(ImGuiID seed, std::uint64_t number) { return ImHashData(&number, sizeof number, seed); }

characters_ui::CardGridItem grid_item(const AppState& state, std::uint64_t asset_id) {
    const auto asset = std::ranges::find(state.story.assets, asset_id, &model::Asset::id);
    // A reference whose asset is not in the library is laid out as a 1 by 1 card, so the grid
    // keeps a slot for it.
    if (asset == state.story.assets.end()) return {1, 1};
    return {asset->width, asset->height};
}

// The grid's whole rect is the drop target; only payloads of the asset type that are exactly eight
// bytes are read, and memcpy moves them into an aligned id.
void accept_drop(const AppState& state, const ImRect& area, GroupEdit& edit) {
    if (!ImGui::BeginDragDropTargetCustom(area, ImGui::GetID("group_ref_drop"))) return;
    if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(panels::asset_payload_type);
        payload != nullptr && payload->DataSize == sizeof(std::uint64_t)) {
        std::uint64_t asset_id = 0;
        std::memcpy(&asset_id, payload->Data, sizeof asset_id);
        // A drop that fails the check is taken from the drag but changes nothing.
        if (accepts_group_reference(state, edit.working, asset_id)) edit.working.reference_ids.push_back(asset_id);
    }
    ImGui::EndDragDropTarget();
}

}  // namespace

bool accepts_group_reference(const AppState& state, const model::WorldGroup& group, std::uint64_t asset_id) {
    return has_room(group) && !holds(group, asset_id) && reference_ui::asset_has_image(state, asset_id);
}

std::vector<std::uint64_t> group_image_candidates(const AppState& state, const model::WorldGroup& group) {
    std::vector<std::uint64_t> candidates;
    for (const model::Asset& asset : state.story.assets) {
        if (state.image_store.contains(asset.id) && !holds(group, asset.id)) candidates.push_back(asset.id);
    }
    return candidates;
}

void import_group_images_button(const context_ui::MenuPaint& paint, GroupEdit& edit) {
    if (context_ui::menu_item(paint.motion, "Import images…").clicked) edit.import_requested = true;
}

void group_references_menu(const AppState& state, const context_ui::MenuPaint& paint, GroupEdit& edit) {
    // Whether the group has room is read once from the working copy as the menu draws this frame.
    ImGui::BeginDisabled(!has_room(edit.working));
    ImGui::Dummy({candidates_menu_width, 0.0f});
    import_group_images_button(paint, edit);
    ui::separator();
    // Candidates are computed before the list draws, so an image added by a click leaves the list
    // only in the next frame.
    const std::vector<std::uint64_t> candidates = group_image_candidates(state, edit.working);
    scroll_list(paint.motion, "group_image_candidates", candidates_menu_width, candidates_max_height, [&] {
        for (const std::uint64_t id : candidates) {
            const auto asset = std::ranges::find(state.story.assets, id, &model::Asset::id);
            // The asset id scopes each item, so two assets with the same name get distinct ids.
            ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id)));
            const bool clicked = context_ui::menu_item(paint.motion, asset->name).clicked;
            ImGui::PopID();
            if (clicked) edit.working.reference_ids.push_back(id);
        }
    });
    ImGui::EndDisabled();
}

void group_reference_drop(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                          GroupEdit& edit) {
    // One item per reference in reference order, so rects[i] belongs to reference_ids[i].
    std::vector<characters_ui::CardGridItem> items;
    items.reserve(edit.working.reference_ids.size());
    for (const std::uint64_t id : edit.working.reference_ids) items.push_back(grid_item(state, id));

    // The group id is hashed into the child's id, so each group's grid keeps its own scroll
    // position.
    const ImGuiID area_id = id_with(ImGui::GetID("group_refs"), edit.working.id);
    ImGui::BeginChild(area_id, {0.0f, 0.0f}, false);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const std::vector<characters_ui::CardRect> rects = characters_ui::card_grid(items, ImGui::GetContentRegionAvail().x);
    // lowest is the bottom of the lowest card, used below to give the child its full height for
    // scrolling.
    float lowest = 0.0f;
    for (const characters_ui::CardRect& rect : rects) lowest = std::max(lowest, rect.bottom);
    if (items.empty()) ui::label("Drop reference images", motion::text_points(motion::TextStyle::Body),
                                 motion::look::muted_text);

    std::optional<std::uint64_t> removed;
    // Cards outside the clip rect are skipped: they are not sensed, painted or given a menu.
    const ImRect visible = ImGui::GetCurrentWindow()->ClipRect;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ImRect tile({origin.x + rects[i].left, origin.y + rects[i].top},
                          {origin.x + rects[i].right, origin.y + rects[i].bottom});
        if (!tile.Overlaps(visible)) continue;
        const std::uint64_t asset_id = edit.working.reference_ids[i];
        ImGui::SetCursorScreenPos(tile.Min);
        const motion::Response response = motion::sense_item(id_with(area_id, asset_id), tile.GetSize());
        previews::paint_asset_image(state, *ImGui::GetWindowDrawList(), gui, asset_id, tile.Min, tile.Max, false);
        // A click pins the image in a reference window.
        if (response.clicked) reference_ui::pin_reference(state, asset_id, std::nullopt);
        context_ui::context_menu(state, paint, response, [&] {
            if (context_ui::menu_item(paint.motion, "Remove reference").clicked) removed = asset_id;
        });
    }
    // The cards were placed by absolute positions, so the cursor goes back to the origin and a
    // dummy of the grid's height, at least min_grid_height, gives the child its extent.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy({1.0f, std::max(lowest, min_grid_height)});
    ImGui::EndChild();
    // After EndChild the last item's rect is the whole child, so a drop anywhere on the grid area
    // counts.
    accept_drop(state, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()}, edit);
    // The removal waits until the loop is done, because erasing inside it would shift
    // reference_ids under the indexes rects still use.
    if (removed) std::erase(edit.working.reference_ids, *removed);
}

void group_references_tab(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                          GroupEdit& edit) {
    context_ui::menu_button(paint, "+ Reference", std::nullopt, [&] { group_references_menu(state, paint, edit); });
    // The import runs here, after the menu has closed; it writes to the stored group, so the
    // working copy then takes the stored reference list to stay in step.
    if (edit.import_requested) {
        edit.import_requested = false;
        import_group_references(state, edit.working.id);
        const auto stored = std::ranges::find(state.story.groups, edit.working.id, &model::WorldGroup::id);
        if (stored != state.story.groups.end()) edit.working.reference_ids = stored->reference_ids;
    }
    ui::space(after_menu);
    group_reference_drop(state, gui, paint, edit);
}

}  // namespace app::groups_ui
