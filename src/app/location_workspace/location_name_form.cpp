#include "app/location_workspace/location_name_form.hpp"

#include <imgui.h>

#include "app/motion/motion_button.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "base/trim.hpp"
#include "locations/validate_locations.hpp"

namespace app::location_workspace {

void location_name_dialog(LocationNameDialog& dialog, bool& submit, bool& cancel, motion::MotionContext& context) {
    ImGui::Dummy({320.0f, 0.0f});
    ui::heading(dialog.location_id ? "Rename location" : "New location");
    ui::label("Name");
    if (dialog.just_opened) ImGui::SetKeyboardFocusHere();
    dialog.just_opened = false;
    ui::text_field("location_name", dialog.name,
                   {.hint = "Location name", .max_bytes = locations::max_location_name_bytes});
    if (dialog.error) widgets::error_label(*dialog.error);
    if (motion::add_enabled_button(context, !base::is_blank(dialog.name), motion::motion_button("Save")).clicked) {
        submit = true;
    }
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Cancel"), context).clicked) cancel = true;
}

}  // namespace app::location_workspace
