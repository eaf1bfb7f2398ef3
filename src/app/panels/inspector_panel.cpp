/*
 * Draws the right-hand inspector panel. show_inspector_panel opens the side panel, builds the
 * frame's motion context and a scroll child, and calls inspector. inspector draws one section
 * chosen from the selection (asset, layer, chapter or none), then always draws the layer folders.
 * inspector_section resolves the selected ids against the story, so an id that no longer matches
 * anything shows no section.
 */
#include "app/panels/inspector_panel.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/panels/inspector_asset.hpp"
#include "app/panels/inspector_chapter.hpp"
#include "app/panels/inspector_layer.hpp"
#include "app/panels/layer_folders.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/text_labels.hpp"

namespace app::panels {

namespace {

constexpr float panel_margin = 14.0f;

// Null when nothing is selected or when the id is no longer among the story's assets.
const model::Asset* selected_asset(const AppState& state) {
    if (!state.selected_asset) return nullptr;
    const auto& assets = state.story.assets;
    const auto found = std::ranges::find(assets, *state.selected_asset, &model::Asset::id);
    return found == assets.end() ? nullptr : &*found;
}

const model::Layer* selected_layer(const AppState& state) {
    // Also null when the active chapter index is out of range.
    if (!state.selected_layer || state.active_chapter >= state.story.chapters.size()) return nullptr;
    const auto& layers = state.story.chapters[state.active_chapter].layers;
    const auto found = std::ranges::find(layers, *state.selected_layer, &model::Layer::id);
    return found == layers.end() ? nullptr : &*found;
}

}  // namespace

InspectorSection inspector_section(const AppState& state) {
    // An asset selection takes priority over a layer selection. A selection that no longer
    // resolves gives None rather than falling back to the chapter; the chapter shows only when
    // neither is selected.
    if (state.selected_asset) return selected_asset(state) ? InspectorSection::Asset : InspectorSection::None;
    if (state.selected_layer) return selected_layer(state) ? InspectorSection::Layer : InspectorSection::None;
    return InspectorSection::Chapter;
}

void show_inspector_panel(AppState& state, platform::GuiContext& gui) {
    ui::begin_panel(state.panel_layout, ui::side_panel("inspector", ui::PanelSide::Right, inspector_panel_width, panel_margin));
    motion::MotionContext motion = ui::frame_motion(state, gui);
    ImGui::BeginChild("inspector_scroll", {0.0f, 0.0f}, false);
    inspector(state, gui, context_ui::MenuPaint{motion, state.glass_arena});
    ImGui::EndChild();
    ui::end_panel();
}

void inspector(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    ui::space(8.0f);
    switch (inspector_section(state)) {
        // inspector_section has just confirmed that the pointer is non-null.
        case InspectorSection::Asset: asset_section(state, gui, paint, *selected_asset(state)); break;
        case InspectorSection::Layer: layer_section(state, gui, paint, *selected_layer(state)); break;
        case InspectorSection::Chapter: chapter_section(state, paint.motion); break;
        case InspectorSection::None: break;
    }
    ui::space(6.0f);
    // Drawn after every section, including None.
    layer_folders(state, gui, paint);
}

}  // namespace app::panels
