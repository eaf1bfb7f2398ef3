/*
 * Builds the menu of one layer: items for its kind first, then the items every layer gets.
 * object_menu copies the layer and captures its index and the chapter's layer count before any
 * item runs, so every item this frame is labelled and enabled from one snapshot even when a click
 * changes or removes the layer. Items that would change a locked layer are disabled. The actions
 * themselves call into object_actions and the canvas, clipboard, lasso and reference modules.
 */
#include "app/context_ui/object_menu.hpp"

#include <algorithm>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/new_bubble.hpp"
#include "app/clipboard/copy_image.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/context_ui/object_actions.hpp"
#include "app/lasso_ui/reset_clip.hpp"
#include "app/lasso_ui/selection_actions_menu.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/story_file/delete_selected_objects.hpp"
#include "app/ui/text_labels.hpp"
#include "model/copies.hpp"

namespace app::context_ui {

namespace {

// The layer is selected first, so the chosen tool then works on it.
void choose_tool(AppState& state, std::uint64_t layer_id, canvas::CanvasTool tool) {
    select_layer(state, layer_id);
    state.active_tool = tool;
}

void image_items(AppState& state, platform::GuiContext& gui, const MenuPaint& paint, const model::Layer& layer) {
    motion::MotionContext& motion = paint.motion;
    const auto& image = std::get<model::Image>(layer.kind);
    const bool unlocked = !layer.locked;
    // The selection actions come first and are drawn from the app state, not from this layer.
    lasso_ui::selection_actions_menu(state, gui, motion);
    if (menu_item(motion, "Magic Eraser", unlocked).clicked) {
        choose_tool(state, layer.id, canvas::CanvasTool::MagicEraser);
    }
    if (menu_item(motion, "Blend edges…", unlocked).clicked) blend_edges(state, gui, layer.id);
    if (menu_item(motion, "Add motion", unlocked).clicked) add_motion(state, layer.id);
    // "Pin reference" follows reference_ui's check, while "Copy cutout" only needs the asset's
    // bytes in the image store; they can differ.
    if (menu_item(motion, "Pin reference", reference_ui::asset_has_image(state, image.asset_id)).clicked) {
        reference_ui::pin_reference(state, image.asset_id, std::nullopt);
    }
    if (menu_item(motion, "Copy cutout", state.image_store.contains(image.asset_id)).clicked) {
        clipboard::copy_cutout(state, layer);
    }
    if (menu_item(motion, "Lasso", unlocked).clicked) choose_tool(state, layer.id, canvas::CanvasTool::Lasso);
    if (menu_item(motion, "Smart Lasso", unlocked).clicked) {
        choose_tool(state, layer.id, canvas::CanvasTool::SmartLasso);
    }
    // An image counts as clipped when it has a mask, a clip or a source rect; otherwise "Reset
    // clip" is not drawn at all.
    const bool clipped = !image.mask.empty() || image.clip || image.source_rect;
    if (clipped && menu_item(motion, "Reset clip", unlocked).clicked) lasso_ui::reset_clip(state, layer.id);
    ui::separator();
}

void object_menu_text_items(AppState& state, const MenuPaint& paint, const model::Layer& layer) {
    motion::MotionContext& motion = paint.motion;
    const auto& text = std::get<model::Text>(layer.kind);
    const bool unlocked = !layer.locked;
    // Records whether any text item was drawn, so the separator appears only after a non-empty
    // group.
    bool drawn = false;
    if (text.bubble) {
        drawn = true;
        if (menu_item(motion, "Add linked bubble", unlocked).clicked) canvas::add_linked_bubble(state, layer.id);
    }
    if (text.style.cluster_id) {
        drawn = true;
        if (menu_item(motion, "Detach bubble", unlocked).clicked) detach_bubble(state, layer.id);
    }
    if (const auto preset_id = text.style.preset_id) {
        drawn = true;
        const auto& presets = state.story.bubble_presets;
        // Disabled when the layer points at a preset the story no longer holds.
        const bool exists = std::ranges::find(presets, *preset_id, &model::BubblePreset::id) != presets.end();
        if (menu_item(motion, "Edit bubble preset", exists).clicked) {
            state.selected_preset = *preset_id;
            state.library_tab = LibraryTab::Bubbles;
        }
    }
    if (drawn) ui::separator();
}

void common_items(AppState& state, const MenuPaint& paint, const model::Layer& layer, std::size_t index,
                  std::size_t count) {
    motion::MotionContext& motion = paint.motion;
    // Example: the layer at index 0 of 3 can be raised (1 < 3) but not lowered.
    if (menu_item(motion, "Duplicate", count < max_chapter_layers).clicked) duplicate_layer(state, layer.id);
    if (menu_item(motion, "Raise", index + 1 < count).clicked) restack_layer(state, layer.id, true);
    if (menu_item(motion, "Lower", index > 0).clicked) restack_layer(state, layer.id, false);
    ui::separator();
    // Hide/Show and Lock/Unlock stay enabled on a locked layer, so it can still be unlocked.
    if (menu_item(motion, layer.visible ? "Hide" : "Show").clicked) toggle_layer_visible(state, layer.id);
    if (menu_item(motion, layer.locked ? "Unlock" : "Lock").clicked) toggle_layer_locked(state, layer.id);
    if (menu_item(motion, "Delete", !layer.locked).clicked) {
        // Deletion goes through the selection: the layer becomes the only selection, then the
        // selected objects are deleted.
        select_layer(state, layer.id);
        delete_selected_objects(state);
    }
}

}  // namespace

void object_menu(AppState& state, platform::GuiContext& gui, const MenuPaint& paint, std::uint64_t layer_id) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return;
    const auto found = std::ranges::find(chapter->layers, layer_id, &model::Layer::id);
    if (found == chapter->layers.end()) return;
    // Decided on the layer as it is now: an item may change or remove it.
    const model::Layer layer = model::clone_layer(*found);
    // Index and count come from the same moment as the copy and drive the Raise, Lower and
    // Duplicate states.
    const auto index = static_cast<std::size_t>(found - chapter->layers.begin());
    const std::size_t count = chapter->layers.size();

    // A layer that is neither image nor text gets only the common items.
    if (std::holds_alternative<model::Image>(layer.kind)) image_items(state, gui, paint, layer);
    if (std::holds_alternative<model::Text>(layer.kind)) object_menu_text_items(state, paint, layer);
    common_items(state, paint, layer, index, count);
}

}  // namespace app::context_ui
