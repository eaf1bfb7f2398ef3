#pragma once

#include "app/location_workspace/location_name_dialog.hpp"
#include "app/motion/motion_context.hpp"

namespace app::location_workspace {

// The body of the "location_editor" modal: the name field, the dialog's
// error, then "Save" (sets `submit`) and "Cancel" (sets `cancel`).
void location_name_dialog(LocationNameDialog& dialog, bool& submit, bool& cancel, motion::MotionContext& context);

}  // namespace app::location_workspace
