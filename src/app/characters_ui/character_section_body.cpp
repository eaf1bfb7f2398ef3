/*
 * Shows the form of the sheet's open section for the edited character. Each case hands the form
 * the edited copy together with the index in the sheet state that it reads and updates, such as
 * the open field, outfit or swatch. Only the References board gets `outputs.request`, so only that
 * section can ask the workspace for an action.
 */
#include "app/characters_ui/character_section_body.hpp"

#include "app/app_state.hpp"
#include "app/characters_ui/field_grid.hpp"
#include "app/characters_ui/gender_selector.hpp"
#include "app/characters_ui/outfit_form.hpp"
#include "app/characters_ui/palette_form.hpp"
#include "app/characters_ui/prompt_tab.hpp"
#include "app/characters_ui/reference_board.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

namespace {

constexpr float after_gender = 12.0f;

}  // namespace

void character_section_body(const context_ui::MenuPaint& paint, CharacterSheetState& sheet, AppState& state,
                            model::Asset& edited, const platform::GuiContext& gui, SheetOutputs& outputs) {
    switch (sheet.section) {
        case CharacterSection::References:
            reference_board(state, gui, paint, edited, sheet, outputs.request);
            return;
        case CharacterSection::Appearance: {
            // The entries point into `edited`, so typing in the grid changes the edited copy
            // directly.
            const auto fields = appearance_fields(edited);
            labelled_field_grid(paint.motion, "appearance", sheet.appearance_field, fields);
            return;
        }
        case CharacterSection::Outfits: outfit_form(paint, edited.character, sheet.outfit_index); return;
        case CharacterSection::Palette: palette_form(paint, edited.character.palette, sheet.swatch_index); return;
        case CharacterSection::Identity: {
            // In the Identity section, the gender buttons sit above the identity grid with a
            // 12-point gap.
            gender_selector(paint.motion, edited.character.gender);
            ui::space(after_gender);
            const auto fields = identity_fields(edited);
            labelled_field_grid(paint.motion, "identity", sheet.identity_field, fields);
            return;
        }
        case CharacterSection::Notes: {
            const auto fields = notes_fields(edited);
            labelled_field_grid(paint.motion, "notes", sheet.notes_field, fields);
            return;
        }
        // The Prompt tab gets the whole app state together with the edited copy.
        case CharacterSection::Prompt: prompt_tab(state, paint.motion, edited); return;
    }
}

}  // namespace app::characters_ui
