#pragma once

#include <cstddef>

#include "app/location_workspace/location_name_dialog.hpp"
#include "app/motion/motion_context.hpp"

namespace app::location_workspace {

// The dialog's content is exactly this wide.
inline constexpr float location_name_dialog_width = 280.0f;
inline constexpr std::size_t max_location_name_chars = 4096;

// The body of the "location_editor" modal: the heading, the name field (the
// keyboard focus goes to it while `just_opened`), the dialog's error, then the
// buttons. Enter in the field and "Create" / "Save" set `confirm`; "Cancel"
// sets `cancel`.
void location_name_dialog(LocationNameDialog& dialog, bool& confirm, bool& cancel, motion::MotionContext& context);

// "Create" for a new location or "Save" for a rename, enabled while the name
// holds more than white space, then "Cancel".
void location_name_buttons(const LocationNameDialog& dialog, bool& confirm, bool& cancel,
                           motion::MotionContext& context);

}  // namespace app::location_workspace
