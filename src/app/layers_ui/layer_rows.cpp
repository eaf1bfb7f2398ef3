/*
 * Draws the rows of one layer folder and applies a visibility toggle to the active chapter's
 * story. Each row pushes an ID made from the story generation, chapter id and layer id, and pops
 * it at the row's end, so a new story generation gives every row fresh widget IDs. Clicking the
 * name selects the layer and clears any selected asset. A right click goes through the context
 * menu to that layer's object menu.
 */
#include "app/layers_ui/layer_rows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/object_menu.hpp"
#include "app/panels/record_id.hpp"
#include "app/history/history.hpp"
#include "app/icons/icon_button.hpp"
#include "app/motion/selectable_row.hpp"
#include "base/trim.hpp"

namespace app::layers_ui {

namespace {

constexpr float row_height = 28.0f;
constexpr float toggle_size = 24.0f;

}  // namespace

// Does nothing when the active chapter index is out of range, the layer is gone, or it already has
// the requested state, so no empty undo step is recorded.
void set_layer_visible(AppState& state, std::uint64_t layer_id, bool visible) {
    if (state.active_chapter >= state.story.chapters.size()) return;
    auto& layers = state.story.chapters[state.active_chapter].layers;
    const auto layer = std::ranges::find(layers, layer_id, &model::Layer::id);
    if (layer == layers.end() || layer->visible == visible) return;
    history::record_undo_step(state);  // copies the story; the layer stays where it is
    layer->visible = visible;
    // Marks the story unsaved and bumps the edit generation, which makes any BackingDraft stored
    // at the old generation stale.
    state.dirty = true;
    ++state.edit_generation;
}

void layer_rows(std::span<const LayerRow> rows, AppState& state, platform::GuiContext& gui, std::uint64_t chapter_id,
                const context_ui::MenuPaint& paint) {
    motion::MotionContext& motion = paint.motion;
    for (const LayerRow& row : rows) {
        const ui_memory::Key key = ui_memory::key("layer_row", state.story_generation, chapter_id, row.id);
        panels::push_record_id(key);
        const icons::Icon eye = row.visible ? icons::Icon::Eye : icons::Icon::EyeOff;
        if (icons::icon_button(motion, eye, false, row.visible ? "Hide" : "Show", toggle_size).clicked) {
            // The story is changed by id, because the row is only this frame's copy of the layer.
            set_layer_visible(state, row.id, !row.visible);
        }
        ImGui::SameLine(0.0f, 4.0f);
        // A blank name is shown as "Layer"; the stored name stays as it is.
        const std::string_view name = base::is_blank(row.name) ? std::string_view("Layer") : row.name;
        const motion::Response response = motion::selectable_row(motion, name, state.selected_layer == row.id, row_height);
        if (response.clicked) {
            state.selected_layer = row.id;
            state.selected_asset.reset();
        }
        context_ui::context_menu(state, paint, response,
                                 [&] { context_ui::object_menu(state, gui, paint, row.id); });
        ImGui::PopID();
    }
}

}  // namespace app::layers_ui
