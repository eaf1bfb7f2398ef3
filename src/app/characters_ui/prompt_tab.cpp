/*
 * Draws the Prompt tab: an outfit combo that sets which outfit feeds the prompt, a button that
 * opens the story style window, and the generated prompt. prompt_tab builds the prompt each frame
 * from the story, the edited asset, the chosen prompt kind and the scene text. For the Scene kind
 * the scene text is edited beside a preview; otherwise only the preview shows. Outfit names are
 * treated as user text: they are shown as a combo preview or painted beside blank selectables,
 * never used as ImGui labels.
 */
#include "app/characters_ui/prompt_tab.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/characters_ui/scrolled_text.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/character_prompt.hpp"

namespace app::characters_ui {

namespace {

constexpr float outfit_combo_width = 170.0f;
constexpr float min_area = 64.0f;
constexpr float bottom_room = 8.0f;

bool names_outfit(const std::vector<model::CharacterOutfit>& outfits, std::optional<std::uint64_t> active) {
    // An active index past the list counts as none, so a stale index shows "None" instead of
    // reading out of range.
    return active && *active < outfits.size();
}

}  // namespace

std::string outfit_choice_text(const std::vector<model::CharacterOutfit>& outfits,
                               std::optional<std::uint64_t> active_outfit) {
    return names_outfit(outfits, active_outfit) ? outfits[*active_outfit].name : std::string("None");
}

void prompt_outfit_items(const std::vector<model::CharacterOutfit>& outfits,
                         std::optional<std::uint64_t>& active_outfit) {
    // Selected while no outfit is active; a click clears the choice.
    if (ImGui::Selectable("None", !active_outfit)) active_outfit.reset();
    for (std::size_t index = 0; index < outfits.size(); ++index) {
        panels::push_record_id(index);
        // The name is user text: painted beside an unlabelled item, never used as a label.
        const std::string& name = outfits[index].name;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // Zero width fills the row, and the height of one text line fits the name painted over it.
        if (ImGui::Selectable("##outfit", active_outfit == index, 0, {0.0f, ImGui::GetTextLineHeight()})) {
            active_outfit = index;
        }
        // The begin/end pair draws the name as raw text at the item's top-left.
        ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), name.data(),
                                            name.data() + name.size());
        ImGui::PopID();
    }
}

void prompt_outfit_picker(motion::MotionContext& motion, const std::vector<model::CharacterOutfit>& outfits,
                          std::optional<std::uint64_t>& active_outfit, bool& story_style_open) {
    ImGui::AlignTextToFramePadding();
    ui::label("Outfit");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(outfit_combo_width);
    // The shown name is user text: it goes in as the preview, never as a format.
    const std::string shown = outfit_choice_text(outfits, active_outfit);
    if (ImGui::BeginCombo("##prompt_outfit", shown.c_str())) {
        prompt_outfit_items(outfits, active_outfit);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Story style"), motion).clicked) story_style_open = true;
}

void scene_prompt_editor(std::string& scene, const std::string& prompt) {
    ImGui::Columns(2, "scene_prompt", false);
    ui::label("Scene");
    // The editor takes the column's remaining height, raised to 64 points for the child.
    const float height = std::max(ImGui::GetContentRegionAvail().y, 1.0f);
    // Zero padding applies to the child only; the style is popped right after BeginChild.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::BeginChild("character_scene", {0.0f, std::max(height, min_area)}, false, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    ImGui::PushID("scene");
    ui::text_field("character_text", scene,
                   {.hint = "Scene or pose",
                    .height = std::max(ImGui::GetContentRegionAvail().y - bottom_room, 1.0f),
                    .multiline = true,
                    .max_chars = max_sheet_text_chars});
    ImGui::PopID();
    ImGui::EndChild();
    ImGui::NextColumn();
    ui::label("Preview");
    scrolled_text_view("scene_preview", prompt);
    ImGui::Columns(1);
}

void prompt_tab(AppState& state, motion::MotionContext& motion, model::Asset& edited) {
    prompt_outfit_picker(motion, edited.character.outfits, edited.character.active_outfit, state.style_window_open);
    // Built before the scene editor runs, so text typed this frame shows in the preview on the
    // next frame.
    const std::string prompt =
        characters::character_prompt(state.story, edited, state.quick_prompt_kind, state.character_scene);
    if (state.quick_prompt_kind == characters::CharacterPromptKind::Scene) {
        scene_prompt_editor(state.character_scene, prompt);
    } else {
        scrolled_text_view("character_preview", prompt);
    }
}

}  // namespace app::characters_ui
