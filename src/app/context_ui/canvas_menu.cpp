/*
 * Fills the chapter canvas's context menu from the target that the right click stored. canvas_menu
 * checks that the target belongs to the active chapter, then shows either the empty-canvas items
 * at the clicked point or the object menu of the hit layer. In both cases the spacing item uses
 * the click's height.
 */
#include "app/context_ui/canvas_menu.hpp"

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/context_ui/object_menu.hpp"
#include "app/import_images/import_files.hpp"
#include "app/import_images/paste_image.hpp"
#include "app/reader_ui/open_reader.hpp"
#include "app/script_ui/add_script_beat.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "app/ui/text_labels.hpp"

namespace app::context_ui {

namespace {

void spacing_item(AppState& state, motion::MotionContext& motion, const AppState::ObjectMenuTarget& target) {
    if (menu_item(motion, "Spacing here…").clicked) {
        // Spacing review opens at the vertical position of the click within the chapter.
        spacing_ui::open_spacing_review(state, target.chapter_id, target.point.y);
    }
}

void empty_canvas_items(AppState& state, const MenuPaint& paint, const AppState::ObjectMenuTarget& target,
                        std::size_t beats) {
    motion::MotionContext& motion = paint.motion;
    if (menu_item(motion, "Paste image").clicked) import_images::paste_image(state, target.point);
    if (menu_item(motion, "Import images…").clicked) import_images::import_images_dialog(state);
    // The beat count passed in is the chapter's panel count; new beats are disabled once it
    // reaches the script limit.
    if (menu_item(motion, "Add script beat here", beats < script_ui::max_chapter_beats).clicked) {
        script_ui::add_script_beat(state, target.point.y);
    }
    ui::separator();
    spacing_item(state, motion, target);
    if (menu_item(motion, "Fit canvas").clicked) state.canvas_view.fit = true;
    if (menu_item(motion, "Read").clicked) reader_ui::open_reader(state);
    if (menu_item(motion, state.script_column_shown ? "Hide script" : "Show script").clicked) {
        state.script_column_shown = !state.script_column_shown;
    }
}

}  // namespace

void canvas_menu(AppState& state, platform::GuiContext& gui, const MenuPaint& paint) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (!state.object_menu_target || chapter == nullptr || state.object_menu_target->chapter_id != chapter->id) {
        return;
    }
    // A copy: an item may clear the target (another chapter, a dialog).
    const AppState::ObjectMenuTarget target = *state.object_menu_target;
    // A layer id of 0 marks a click on empty canvas.
    if (target.layer_id == 0) {
        empty_canvas_items(state, paint, target, chapter->panels.size());
        return;
    }
    // A target whose layer is no longer in the chapter shows no items at all.
    if (canvas::find_layer(*chapter, target.layer_id) == nullptr) return;
    object_menu(state, gui, paint, target.layer_id);
    ui::separator();
    spacing_item(state, paint.motion, target);
}

}  // namespace app::context_ui
