/*
 * Draws the new-story wizard each frame: tabs, the body of the current step, filler up to a fixed
 * height, and a footer whose clicks come back as a WizardOutcome. The form lives in the caller's
 * StorySetup and is edited in place. The step moves through the tabs, Back and Next. The outcome
 * stays Continue unless a footer button was clicked in that frame. Footer buttons wrap onto a new
 * line when the window is too narrow, measured with the same text layout the buttons use.
 */
#include "app/story_setup_ui/new_story_wizard.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/story_setup_ui/sized_text_editor.hpp"
#include "app/story_setup_ui/style_templates.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "model/validate_story.hpp"

namespace app::story_setup_ui {

namespace {

// Index of the character step. wizard_step_body clamps setup.step to it, so an out-of-range step
// shows the last step.
constexpr std::size_t last_step = 2;
// Every step's body is padded up to this height.
constexpr float step_body_height = 330.0f;
constexpr std::array<std::string_view, 3> step_names{"1 · Story", "2 · Style", "3 · Character"};

// Keeps the next button on the current line while it fits, else starts a new one.
void next_in_row(float width) {
    // The right edge the next button would reach after the last item. For example, an item ending
    // at x 300 with spacing 8 and width 90 gives 398, which stays on the line if the content
    // region reaches 398.
    const float line_end = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width;
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (line_end <= right) ImGui::SameLine();
}

// Text width at the button size, plus padding on both sides.
float button_width(std::string_view label) {
    return motion::lay_out_text(label, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend, 0.0f)
               .size.x +
           2.0f * motion::look::button_padding_x;
}

void story_step(StorySetup& setup) {
    ui::label("Name");
    ui::text_field("setup_title", setup.title, {.hint = "Story name", .max_bytes = model::max_name_bytes});
    ui::space(6.0f);
    ui::label("Canvas");
    // Only the preset whose index equals canvas_preset shows selected; a click stores its index.
    for (std::size_t index = 0; index < canvas_presets.size(); ++index) {
        const CanvasPreset& preset = canvas_presets[index];
        const std::string label = fmt::format("{}   {} × {} px", preset.name, preset.width, preset.height);
        if (ImGui::RadioButton(label.c_str(), setup.canvas_preset == index)) setup.canvas_preset = index;
    }
    ui::space(6.0f);
    ui::label("Notes · optional", 14.0f, motion::look::muted_text);
    sized_text_editor("setup_notes", setup.notes, 74.0f, "Premise or notes");
}

void style_step(StorySetup& setup, const context_ui::MenuPaint& paint) {
    ui::label("Visual style");
    templates_button(paint, setup.visual_style);
    sized_text_editor("setup_style", setup.visual_style, 238.0f, "Linework, palette, lighting, mood…");
}

void character_step(StorySetup& setup) {
    ui::label("First character · optional");
    ui::text_field("setup_character_name", setup.first_character_name,
                   {.hint = "Character name", .max_bytes = model::max_name_bytes});
    sized_text_editor("setup_character", setup.first_character_concept, 212.0f, "Concept or signature details");
}

}  // namespace

// For example, a 400 screen gives 336, a 300 screen gives the floor 300 rather than 236, and a
// 1200 screen gives the cap 520.
float wizard_width(float screen_width) { return std::clamp(screen_width - 64.0f, 300.0f, 520.0f); }

void wizard_step_tabs(std::size_t& step) {
    for (std::size_t index = 0; index < step_names.size(); ++index) {
        if (index > 0) ImGui::SameLine();
        const std::string_view name = step_names[index];
        const ImVec2 size = ImGui::CalcTextSize(name.data(), name.data() + name.size());
        // Each selectable is sized to its text, so the three tabs sit side by side.
        if (ImGui::Selectable(std::string(name).c_str(), step == index, 0, size)) step = index;
    }
}

void wizard_step_body(StorySetup& setup, const context_ui::MenuPaint& paint) {
    ui::space(8.0f);
    switch (std::min(setup.step, last_step)) {
        case 0: story_step(setup); break;
        case 1: style_step(setup, paint); break;
        default: character_step(setup); break;
    }
}

void wizard_footer(WizardOutcome& outcome, std::size_t& step, motion::MotionContext& context) {
    if (motion::show(motion::motion_button("Cancel"), context).clicked) outcome = WizardOutcome::Cancel;
    next_in_row(button_width("Start blank"));
    if (motion::show(motion::motion_button("Start blank"), context).clicked) outcome = WizardOutcome::StartBlank;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Skip setup; keep only the name and canvas.");
    // Back appears only after the first step.
    if (step > 0) {
        next_in_row(button_width("Back"));
        if (motion::show(motion::motion_button("Back"), context).clicked) --step;
    }
    // On step 2 the primary button creates the story; on steps 0 and 1 it advances, so Next never
    // pushes step past 2.
    if (step > 1) {
        next_in_row(button_width("Create story"));
        if (motion::primary_button(context, "Create story").clicked) outcome = WizardOutcome::CreateStory;
    } else {
        next_in_row(button_width("Next"));
        if (motion::primary_button(context, "Next").clicked) ++step;
    }
}

WizardOutcome new_story_wizard(StorySetup& setup, bool job_running, const context_ui::MenuPaint& paint) {
    WizardOutcome outcome = WizardOutcome::Continue;
    ui::heading("New story");
    ui::space(6.0f);
    wizard_step_tabs(setup.step);
    ui::separator();

    // The steps share one height, so the footer stays in place between them.
    const float top = ImGui::GetCursorScreenPos().y;
    wizard_step_body(setup, paint);
    // Subtracts the spacing ImGui adds after the last item. For example, a step that filled 250 is
    // padded by 80 to reach 330; a taller step gets no padding.
    const float filled = ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y - top;
    if (filled < step_body_height) ui::space(step_body_height - filled);

    ui::separator();
    // While a job runs, all footer buttons are disabled, but the fields stay editable.
    ImGui::BeginDisabled(job_running);
    wizard_footer(outcome, setup.step, paint.motion);
    ImGui::EndDisabled();
    return outcome;
}

}  // namespace app::story_setup_ui
