/*
 * Builds the editing fields on a beat card. beat_editor draws the title in a larger font, the
 * script and notes as multiline fields, and a collapsing prompt section whose body is
 * beat_prompt_editor. Both functions edit the card's working copy of the beat, not the stored
 * story. Their remembered UI state is keyed by story generation and beat id.
 */
#include "app/script_ui/beat_editor.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/lettering_ui/property_widgets.hpp"
#include "app/motion/copy_button.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "characters/prompt_text.hpp"
#include "model/validate_story.hpp"

namespace app::script_ui {

namespace {

constexpr float title_points = 18.0f;

}  // namespace

void beat_prompt_editor(motion::MotionContext& motion, BeatCardContext& card) {
    AppState& state = card.state;
    model::Panel& beat = card.beat;
    ui::text_field("prompt", beat.prompt, {.hint = "Scene prompt…", .rows = 3, .multiline = true, .max_bytes = model::max_text_bytes});
    // Because the key includes the story generation and the beat id, the button's state does not
    // carry over to another story or another beat.
    const ui_memory::Key key = ui_memory::key("copy_panel_prompt", state.story_generation, beat.id);
    if (motion::copy_prompt_button(motion, key, false).clicked) {
        // What is copied is the prompt combined with the story's visual style, not the bare
        // prompt.
        ImGui::SetClipboardText(characters::with_visual_style(state.story.visual_style, beat.prompt).c_str());
        state.status = "Prompt copied";
    }
}

void beat_editor(motion::MotionContext& motion, BeatCardContext& card) {
    AppState& state = card.state;
    model::Panel& beat = card.beat;
    ImGui::PushFont(fonts::ui_font(title_points));
    ui::text_field("title", beat.title, {.hint = "Title", .max_bytes = model::max_name_bytes});
    ImGui::PopFont();
    ui::space(6.0f);
    // A pending focus request for this beat moves keyboard focus to the next widget, which is the
    // script field. The request is then cleared, so this happens only once.
    if (state.focus_beat == beat.id) {
        ImGui::SetKeyboardFocusHere();
        state.focus_beat.reset();
    }
    ui::text_field("script", beat.script, {.hint = "Dialogue or action…", .rows = 4, .multiline = true, .max_bytes = model::max_text_bytes});
    ui::space(6.0f);
    ui::separator();
    widgets::caption_label("NOTES");
    ui::text_field("notes", beat.notes, {.hint = "Notes…", .rows = 2, .multiline = true, .max_bytes = model::max_text_bytes});
    const ui_memory::Key section = ui_memory::key("beat_prompt", state.story_generation, beat.id);
    // Whether the section is open is stored in ui_memory under this key; the prompt editor is
    // drawn only while the section is open.
    if (lettering_ui::section("AI prompt", state.ui_memory, section, false)) beat_prompt_editor(motion, card);
}

}  // namespace app::script_ui
