/*
 * Draws the app's modal dialog and the error notice each frame. show_dialogs builds one motion
 * context and opens the modal for the current DialogKind with dialog_body as its contents. It
 * draws the notice afterwards, so the notice sits above the modal. dialog_body shows either the
 * unsaved-changes question, or a name field (plus the canvas presets for a new chapter) followed
 * by name_dialog_buttons. The notice's "Got it" resets error_message, and that is what stops the
 * notice from being drawn.
 */
#include "app/panels/dialogs.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "app/app_state.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/name_dialog_buttons.hpp"
#include "app/story_setup_ui/unsaved_changes_buttons.hpp"
#include "app/ui/field_enter.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/modal.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui/window_fit.hpp"
#include "model/validate_story.hpp"

namespace app::panels {

namespace {

// The wrap width of the notice message, measured from the cursor's x position.
constexpr float notice_max_width = 500.0f;
constexpr float dialog_width = 420.0f;
// AlwaysAutoResize sizes the notice to its message; NoSavedSettings keeps the window out of
// ImGui's saved ini settings.
constexpr ImGuiWindowFlags notice_flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

void show_notice(AppState& state, motion::MotionContext& context) {
    const ImGuiIO& io = ImGui::GetIO();
    // Pinned to the display centre every frame; the pivot 0.5, 0.5 centres the window on that
    // point instead of placing its top-left corner there.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    if (ui::begin_fitted_window("Something needs attention", nullptr, notice_flags)) {
        ui::keep_above_modals();
        // Copied so that the message notice receives does not refer into the optional that notice
        // itself resets.
        const std::string message = *state.error_message;
        notice(message, state.error_message, context);
    }
    ImGui::End();
}

// One radio button per preset, labelled with its name and size; the chosen index is stored in
// new_chapter_canvas.
void canvas_choice(AppState& state) {
    for (std::size_t index = 0; index < canvas_presets.size(); ++index) {
        const CanvasPreset& preset = canvas_presets[index];
        const std::string label = fmt::format("{}   ·   {} × {}", preset.name, preset.width, preset.height);
        if (ImGui::RadioButton(label.c_str(), state.new_chapter_canvas == index)) state.new_chapter_canvas = index;
    }
}

}  // namespace

std::string_view dialog_title(DialogKind kind) {
    switch (kind) {
        case DialogKind::NewCharacter: return "New character";
        case DialogKind::NewChapter: return "New chapter";
        case DialogKind::SaveChanges: return "Save your story?";
    }
    // Reached only for a value outside the three enumerators, which gets an empty title.
    return {};
}

void notice(const std::string& message, std::optional<std::string>& error_message, motion::MotionContext& context) {
    // The wrap position is absolute, so it is set relative to the current cursor x.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + notice_max_width);
    ImGui::PushStyleColor(ImGuiCol_Text, appearance::to_imgui_color(motion::look::text));
    ImGui::TextUnformatted(message.data(), message.data() + message.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    if (motion::show(motion::motion_button("Got it"), context).clicked) error_message.reset();
}

void dialog_body(std::string_view title, DialogKind kind, AppState& state, motion::MotionContext& context) {
    ui::heading(title);
    ui::space(12.0f);
    if (kind == DialogKind::SaveChanges) {
        ui::wrapped_label("This story has unsaved changes. Save them before continuing.");
        ui::space(16.0f);
        // The save buttons are disabled while a background job is present.
        ImGui::BeginDisabled(state.background_job.has_value());
        story_setup_ui::unsaved_changes_buttons(state, context);
        ImGui::EndDisabled();
        return;
    }
    ui::label("Name");
    // Focus moves to the name field only on the frame the modal appears, so it does not pull focus
    // back on later frames.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ui::text_field("dialog_name", state.dialog_name, {.hint = "Name", .max_bytes = model::max_name_bytes});
    // Records whether Enter left the name field, so that name_dialog_buttons can act on it.
    const bool entered = ui::left_with_enter();
    if (kind == DialogKind::NewChapter) {
        ui::space(12.0f);
        ui::label("Canvas");
        canvas_choice(state);
    }
    ui::space(20.0f);
    name_dialog_buttons(state, context, kind, entered);
}

void show_dialogs(AppState& state, platform::GuiContext& gui) {
    motion::MotionContext context = ui::frame_motion(state, gui);
    if (state.dialog) {
        const DialogKind kind = *state.dialog;
        // The question before closing may come while any other modal is open,
        // and must not hide beneath it.
        ui::begin_modal("inkvale_dialog", dialog_width,
                        kind == DialogKind::SaveChanges ? ui::ModalLayer::Question : ui::ModalLayer::Stacked);
        dialog_body(dialog_title(kind), kind, state, context);
        // Only the dialog's own buttons close it: the backdrop and Escape do nothing.
        static_cast<void>(ui::end_modal());
    }
    // After the dialog, so that the notice lies above it.
    if (state.error_message) show_notice(state, context);
}

}  // namespace app::panels
