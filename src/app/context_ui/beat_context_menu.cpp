/*
 * Builds the context menu of one beat on the active chapter: making bubbles from its script,
 * copying its prompt with the story's visual style, going to it, reviewing the spacing before it,
 * and removing it. remove_beat records an undo step before erasing the beat, then clears a
 * selection that pointed at it and marks the chapter edited.
 */
#include "app/context_ui/beat_context_menu.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/dialogue_ui/open_dialogue_setup.hpp"
#include "app/history/history.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "app/ui/text_labels.hpp"
#include "base/trim.hpp"
#include "characters/prompt_text.hpp"

namespace app::context_ui {

void remove_beat(AppState& state, std::uint64_t beat_id) {
    model::Chapter* chapter = canvas::active_chapter(state);
    // Checked before record_undo_step, so with no chapter or no such beat no undo step is
    // recorded.
    if (chapter == nullptr || std::ranges::find(chapter->panels, beat_id, &model::Panel::id) == chapter->panels.end()) {
        return;
    }
    history::record_undo_step(state);
    // Erases every panel with this id.
    std::erase_if(canvas::active_chapter(state)->panels, [&](const model::Panel& beat) { return beat.id == beat_id; });
    // The selection is cleared so it does not name a removed beat.
    if (state.selected_beat == beat_id) state.selected_beat.reset();
    canvas::mark_edited(state);
}

void beat_context_menu(AppState& state, std::uint64_t beat_id, const MenuPaint& paint) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return;
    const auto found = std::ranges::find(chapter->panels, beat_id, &model::Panel::id);
    if (found == chapter->panels.end()) return;
    // A copy, so the menu reads the beat's fields without keeping an iterator into the panels that
    // remove_beat erases from.
    const model::Panel beat = *found;
    const std::uint64_t chapter_id = chapter->id;
    motion::MotionContext& motion = paint.motion;

    // Disabled while the script is blank; Copy prompt is enabled when the prompt or the story's
    // visual style has text.
    if (menu_item(motion, "Make bubbles…", !base::is_blank(beat.script)).clicked) {
        dialogue_ui::open_dialogue_setup(state, beat_id);
    }
    const bool has_prompt = !base::is_blank(beat.prompt) || !base::is_blank(state.story.visual_style);
    if (menu_item(motion, "Copy prompt", has_prompt).clicked) {
        ImGui::SetClipboardText(characters::with_visual_style(state.story.visual_style, beat.prompt).c_str());
    }
    if (menu_item(motion, "Go to beat").clicked) {
        // Going to the beat sets the canvas's pending top to the beat's y, selects it and requests
        // its anchor.
        state.canvas_view.pending_top = beat.y;
        state.selected_beat = beat_id;
        state.beat_anchor_request = beat_id;
    }
    if (menu_item(motion, "Spacing before beat…").clicked) {
        spacing_ui::open_spacing_review(state, chapter_id, beat.y);
    }
    ui::separator();
    if (menu_item(motion, "Remove beat").clicked) remove_beat(state, beat_id);
}

}  // namespace app::context_ui
