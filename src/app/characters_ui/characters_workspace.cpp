/*
 * Runs the Characters tab, which shows the gallery when no character is selected and otherwise
 * that character's sheet. The sheet works on a clone of the stored asset plus a copy of its view
 * state. Once the sheet has drawn, the view state is stored, a changed clone is written back with
 * one undo step, and then the prompt copy, the sheet request and undo or redo run, in that order.
 * The story is therefore never changed while the sheet is still drawing.
 */
#include "app/characters_ui/characters_workspace.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/characters_ui/character_gallery.hpp"
#include "app/characters_ui/character_sheet.hpp"
#include "app/characters_ui/selected_character.hpp"
#include "app/characters_ui/sheet_requests.hpp"
#include "app/history/history.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/workspace_panel.hpp"
#include "characters/character_prompt.hpp"
#include "model/copies.hpp"

namespace app::characters_ui {

namespace {

constexpr float workspace_margin = 16.0f;

model::Asset* characters_workspace_find_asset(AppState& state, std::uint64_t id) {
    const auto found = std::ranges::find(state.story.assets, id, &model::Asset::id);
    return found == state.story.assets.end() ? nullptr : &*found;
}

// Writes the edited copy back when it differs from the stored record.
void commit_character(AppState& state, const model::Asset& stored, const model::Asset& edited) {
    // A frame without changes records no undo step and leaves `dirty` and the edit generation
    // untouched.
    if (!model::assets_differ(edited, stored)) return;
    model::Asset* target = characters_workspace_find_asset(state, stored.id);
    if (target == nullptr) return;
    // The undo step is recorded before the overwrite, so undo brings back the record as it was
    // before this frame.
    history::record_undo_step(state);
    *target = model::clone_asset(edited);
    state.dirty = true;
    ++state.edit_generation;
}

void show_sheet(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, std::uint64_t id) {
    // The id must name an asset in the story, because the result of the lookup is dereferenced
    // without a check.
    const model::Asset stored = model::clone_asset(*characters_workspace_find_asset(state, id));
    model::Asset edited = model::clone_asset(stored);
    const ui_memory::Key key = sheet_state_key(state.story_generation, id);
    CharacterSheetState sheet = load_sheet_state(state.ui_memory, key);
    SheetOutputs outputs;

    // The story generation and the character id become the widget ID scope, so widgets on
    // different sheets never share state; the two pops below close both.
    panels::push_record_id(state.story_generation);
    panels::push_record_id(id);
    character_sheet(edited, state, sheet, gui, paint, id, outputs);
    ImGui::PopID();
    ImGui::PopID();

    // The view state is stored every frame, including frames where nothing changed.
    ui_memory::store(state.ui_memory, key, sheet);
    commit_character(state, stored, edited);
    if (outputs.copy_prompt) {
        // The prompt is built from `edited`, so this frame's edits are already in the copied text.
        const std::string prompt =
            characters::character_prompt(state.story, edited, state.quick_prompt_kind, state.character_scene);
        ImGui::SetClipboardText(prompt.c_str());
        state.status = "Prompt copied";
    }
    if (outputs.request) run_sheet_request(state, id, *outputs.request);
    // The history step runs last, so undo and redo act on a story that already holds this frame's
    // commit.
    if (outputs.history_step < 0) history::undo(state);
    if (outputs.history_step > 0) history::redo(state);
}

}  // namespace

void characters_workspace(AppState& state, platform::GuiContext& gui) {
    // The Characters tab has no canvas, so the canvas page rect is cleared for this frame.
    state.canvas_page_rect = {};
    ui::begin_workspace_panel(state.panel_layout, workspace_margin);
    character_sheet_view(state, gui);
    ui::end_panel();
}

void character_sheet_view(AppState& state, platform::GuiContext& gui) {
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    if (const auto id = selected_character(state)) {
        show_sheet(state, gui, paint, *id);
    } else {
        character_gallery(state, gui, paint);
    }
}

}  // namespace app::characters_ui
