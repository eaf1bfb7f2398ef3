/*
 * Draws the context menu of a bubble preset. It returns at once for a preset the story no longer
 * holds, then offers using, duplicating and deleting it.
 */
#include "app/context_ui/preset_menu.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/bubble_presets_ui/preset_use_count.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/context_ui/menu_item.hpp"
#include "bubbles/import_legacy_styles.hpp"

namespace app::context_ui {

void preset_menu(AppState& state, motion::MotionContext& motion, std::uint64_t preset_id) {
    auto& presets = state.story.bubble_presets;
    if (std::ranges::find(presets, preset_id, &model::BubblePreset::id) == presets.end()) return;

    // Selects the preset, moves to the Chapters tab, clears the layer selection and picks the
    // bubble tool.
    if (menu_item(motion, "Use in chapter").clicked) {
        state.selected_preset = preset_id;
        state.library_tab = LibraryTab::Chapters;
        state.selected_layer.reset();
        state.active_tool = canvas::CanvasTool::Bubble;
    }
    if (menu_item(motion, "Duplicate", presets.size() < bubbles::max_bubble_presets).clicked) {
        // The preset is made the selected one before new_bubble_preset runs.
        state.selected_preset = preset_id;
        bubble_presets_ui::new_bubble_preset(state, true);
    }
    // Example: a story with one preset never allows deletion, and a preset still in use stays
    // disabled.
    const bool deletable = presets.size() > 1 && bubble_presets_ui::preset_use_count(state.story, preset_id) == 0;
    if (menu_item(motion, "Delete", deletable).clicked) {
        bubble_presets_ui::delete_preset(state, preset_id);
    }
}

}  // namespace app::context_ui
