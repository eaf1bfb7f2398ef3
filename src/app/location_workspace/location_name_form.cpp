/*
 * Renders the name dialog's body and its buttons. Both only set the caller's confirm and cancel
 * flags, leaving the caller to act on them. The field claims keyboard focus once for each opening
 * through just_opened.
 */
#include "app/location_workspace/location_name_form.hpp"

#include <imgui.h>

#include "app/motion/motion_button.hpp"
#include "app/ui/field_enter.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "base/trim.hpp"
#include "locations/validate_locations.hpp"

namespace app::location_workspace {

namespace {

// Vertical gap between the heading, the field and the buttons.
constexpr float section_gap = 8.0f;

}  // namespace

void location_name_dialog(LocationNameDialog& dialog, bool& confirm, bool& cancel, motion::MotionContext& context) {
    ui::heading(dialog.location ? "Rename location" : "New location");
    ui::space(section_gap);
    // Focus moves to the next item, the name field, only on the first frame; clearing the flag
    // then lets the user move focus away.
    if (dialog.just_opened) {
        ImGui::SetKeyboardFocusHere();
        dialog.just_opened = false;
    }
    // The field counts characters; a name over the byte limit is refused with a message on Create or Save.
    ui::text_field("location_name", dialog.name, {.hint = "Location name", .max_chars = max_location_name_chars});
    // Enter in the field sets confirm in the same way a click on the button does.
    if (ui::left_with_enter()) confirm = true;
    if (dialog.error) widgets::error_label(*dialog.error);
    ui::space(section_gap);
    location_name_buttons(dialog, confirm, cancel, context);
}

void location_name_buttons(const LocationNameDialog& dialog, bool& confirm, bool& cancel,
                           motion::MotionContext& context) {
    const motion::MotionButton confirm_button = motion::motion_button(dialog.location ? "Save" : "Create");
    // The button stays disabled while the name is empty or white space only, such as "   ".
    if (motion::add_enabled_button(context, !base::is_blank(dialog.name), confirm_button).clicked) confirm = true;
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Cancel"), context).clicked) cancel = true;
}

}  // namespace app::location_workspace
