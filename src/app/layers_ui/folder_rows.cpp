/*
 * Draws the rows of an open layer folder: an eye button, a selectable name and a lock slot, each
 * with the layer's object menu on right click. Visibility changes go through set_layer_visible,
 * which records an undo step and bumps edit_generation. Selecting goes through select_layer, which
 * also clears the selected asset. folder_rows gives each row an id scope keyed by story
 * generation, chapter and layer id, so equal widget ids in different rows stay distinct.
 */
#include "app/layers_ui/folder_rows.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/object_menu.hpp"
#include "app/history/history.hpp"
#include "app/icons/icon_button.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/look.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/record_id.hpp"
#include "app/panels/secondary_click.hpp"

namespace app::layers_ui {

namespace {

constexpr float item_gap = 4.0f;
constexpr float eye_size = 24.0f;
constexpr float name_height = 26.0f;
constexpr float lock_slot_width = 16.0f;
constexpr float lock_slot_height = 24.0f;
constexpr float lock_inset = 2.0f;

// A selected layer and a selected asset never coexist; choosing a layer drops the asset.
void select_layer(AppState& state, std::uint64_t layer_id) {
    state.selected_layer = layer_id;
    state.selected_asset.reset();
}

// The name area: a selectable row as wide as the row leaves for it.
motion::Response layer_row_label(const LayerRowItem& row, AppState& state, motion::MotionContext& motion) {
    // Leaves 20 pixels, the lock slot's 16 plus the 4-pixel gap, but the name is never narrower
    // than 40.
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x - 20.0f, 40.0f));
    const motion::Response response = motion::selectable_row(motion, ui_memory::key("layer_rows"), row.name,
                                                             state.selected_layer == row.id, name_height);
    if (ImGui::IsItemHovered()) {
        // The tooltip shows the full name, with a "Locked" suffix on locked layers.
        const std::string tip = row.locked ? fmt::format("{} · Locked", row.name) : row.name;
        ImGui::SetTooltip("%s", tip.c_str());
    }
    return response;
}

// The slot takes its space even when unlocked, so names in all rows end at the same place; the
// icon is painted only when locked and visible.
motion::Response lock_slot(bool locked) {
    const motion::Response response =
        motion::sense_item(ImGui::GetID("lock_slot"), {lock_slot_width, lock_slot_height});
    if (locked && response.visible) {
        ImRect icon = response.rect;
        // An inset of 2 on each side leaves a 12 by 20 icon area.
        icon.Expand(-lock_inset);
        icons::paint_icon(*ImGui::GetWindowDrawList(), icon, icons::Icon::Locked, motion::look::muted_text);
    }
    return response;
}

}  // namespace

void set_layer_visible(AppState& state, std::uint64_t layer_id, bool visible) {
    // An active chapter index past the end does nothing.
    if (state.active_chapter >= state.story.chapters.size()) return;
    auto& layers = state.story.chapters[state.active_chapter].layers;
    const auto layer = std::ranges::find(layers, layer_id, &model::Layer::id);
    // An unknown id or an unchanged value records no undo step and leaves dirty unset.
    if (layer == layers.end() || layer->visible == visible) return;
    // Recorded before the change, so undoing restores the old visibility.
    history::record_undo_step(state);
    layer->visible = visible;
    state.dirty = true;
    // Bumping edit_generation lets holders of the old value, such as a RunningSelection, tell that
    // the story changed.
    ++state.edit_generation;
}

void layer_row(const LayerRowItem& row, AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    motion::MotionContext& motion = paint.motion;
    // A right click on any part selects the layer on its release, in the
    // frame in which the part opens the layer's menu. Selecting shows the
    // layer's properties above the list, which moves the list; the menu is
    // open by then, so it belongs to the row that was clicked.
    const auto attach_menu = [&](const motion::Response& part) {
        if (panels::secondary_clicked(part)) select_layer(state, row.id);
        context_ui::context_menu(state, paint, part, [&] { context_ui::object_menu(state, gui, paint, row.id); });
    };

    const icons::Icon eye = row.visible ? icons::Icon::Eye : icons::Icon::EyeOff;
    const motion::Response eye_button =
        icons::icon_button(motion, eye, false, row.visible ? "Hide layer" : "Show layer", eye_size);
    // row is the copy taken for this frame, so the toggle inverts the value shown.
    if (eye_button.clicked) set_layer_visible(state, row.id, !row.visible);
    attach_menu(eye_button);

    ImGui::SameLine(0.0f, item_gap);
    const motion::Response name = layer_row_label(row, state, motion);
    // Only the name selects on a left click; the eye button never does.
    if (name.clicked) select_layer(state, row.id);
    attach_menu(name);

    ImGui::SameLine(0.0f, item_gap);
    attach_menu(lock_slot(row.locked));
}

void folder_rows(std::span<const LayerRowItem> rows, AppState& state, platform::GuiContext& gui,
                 std::uint64_t chapter_id, const context_ui::MenuPaint& paint) {
    for (const LayerRowItem& row : rows) {
        // Paired with PopID below, so every widget of the row gets an id within this row's scope.
        panels::push_record_id(ui_memory::key("layer_row", state.story_generation, chapter_id, row.id));
        layer_row(row, state, gui, paint);
        ImGui::PopID();
    }
}

}  // namespace app::layers_ui
