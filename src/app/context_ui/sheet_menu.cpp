/*
 * Draws a character's context menu and opens its sheet. open_character_sheet moves to the
 * Characters tab and selects the character, clearing the scene text only when another asset was
 * selected. sheet_menu copies the character, gathers its reference asset ids and picks the first
 * with an image for pinning. The sheet actions need at least one reference id and no running
 * background job.
 */
#include "app/context_ui/sheet_menu.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/character_io/add_character_reference.hpp"
#include "app/character_io/find_character.hpp"
#include "app/character_io/import_character_references.hpp"
#include "app/character_io/reference_sheet.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/character_prompt.hpp"
#include "characters/reference_ids.hpp"
#include "model/copies.hpp"

namespace app::context_ui {

void open_character_sheet(AppState& state, std::uint64_t character_id) {
    state.library_tab = LibraryTab::Characters;
    // Reopening the same character keeps its scene text.
    if (state.selected_asset != character_id) state.character_scene.clear();
    state.selected_asset = character_id;
    state.selected_layer.reset();
}

void sheet_menu(AppState& state, const MenuPaint& paint, std::uint64_t character_id) {
    const model::Asset* found = character_io::find_character(state.story, character_id);
    if (found == nullptr) return;
    const model::Asset character = model::clone_asset(*found);
    motion::MotionContext& motion = paint.motion;

    const std::vector<std::uint64_t> images = characters::reference_asset_ids(character);
    // The first reference with an image; "Pin reference" uses this one.
    const auto pinnable =
        std::ranges::find_if(images, [&state](std::uint64_t id) { return reference_ui::asset_has_image(state, id); });
    // Only checks that reference ids exist, not whether their images have data.
    const bool sheet_possible = !images.empty() && !state.background_job;

    if (menu_item(motion, "Open sheet").clicked) open_character_sheet(state, character_id);
    if (menu_item(motion, "Copy prompt").clicked) {
        // The scene text belongs to the selected character only.
        const std::string scene = state.selected_asset == character_id ? state.character_scene : std::string();
        const std::string prompt = characters::character_prompt(state.story, character, state.quick_prompt_kind, scene);
        ImGui::SetClipboardText(prompt.c_str());
        state.status = "Prompt copied";
    }
    if (menu_item(motion, "Pin reference", pinnable != images.end()).clicked) {
        // The item is enabled only when a reference with an image was found; that first one is
        // pinned, along with the character id.
        reference_ui::pin_reference(state, *pinnable, character_id);
    }
    if (menu_item(motion, "Copy sheet", sheet_possible).clicked) {
        character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    }
    if (menu_item(motion, "Save sheet…", sheet_possible).clicked) {
        character_io::export_reference_sheet(state, character_id);
    }
    ui::separator();
    // Disabled once the character holds max_character_references references.
    const bool room = character.character.references.size() < character_io::max_character_references;
    if (menu_item(motion, "Add references…", room).clicked) {
        character_io::import_character_references(state, character_id);
    }
}

}  // namespace app::context_ui
